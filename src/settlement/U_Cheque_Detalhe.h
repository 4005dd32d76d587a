#pragma once

#include <QPointer>

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "serial/ComLed.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
}

namespace settlement {

class TF_Cheque_Detalhe_Instrucao;
class TLeitorCheque;
struct CMC7;

// "Detalhes Cheque": one received cheque, bound to the registry's Q_Cheque
// through the data source it is created with: its companies, bank data and
// CMC7 code, agent, client, issuer, commitment, dates and amounts, its
// collection instructions, settlement and return history, origin documents
// and cancelled settlements. Saving runs the registry's checks before
// posting; the reader fills a new cheque's bank data.
class TF_Cheque_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Cheque_Detalhe(QWidget* owner, plat::DataSource* cheque);
    ~TF_Cheque_Detalhe() override;

    plat::DataSource* DSQ_Cheque;

    // Header
    plat::DBEdit* DBEdit1;  // local company
    plat::SpeedButton* b_Local;
    plat::DBEdit* DBEdit8;  // company
    plat::SpeedButton* b_Empresa;
    plat::DBEdit* DBEdit20;  // title species
    plat::SpeedButton* B_Especie;
    plat::DBEdit* DBEdit9;  // bank
    plat::SpeedButton* b_Banco;
    plat::DBEdit* DBEdit2;  // agency
    plat::DBEdit* DBEdit3;  // account
    plat::DBEdit* DBEdit7;  // cheque number
    plat::DBEdit* DBEdit4;  // CMC7 code
    plat::SpeedButton* B_CodigoBarra;
    plat::DBEdit* DBEdit5;  // cost object
    plat::SpeedButton* b_ObjetoCusto;
    plat::DBEdit* DBEdit10;  // agent
    plat::SpeedButton* b_Representante;
    plat::DBEdit* DBEdit12;  // client
    plat::SpeedButton* b_Cliente;
    plat::DBEdit* DBEdit13;  // issuer
    plat::SpeedButton* b_Emitente;
    plat::DBEdit* DBEdit14;  // commitment or ledger account
    plat::SpeedButton* b_Empenho;
    plat::Label* lbEmpenho;
    plat::DBEdit* DBEdit15;  // key

    plat::PageControl* PageControl1;
    // "Documento"
    plat::TabSheet* TabDocumento;
    plat::DBDateEdit* DBEdit16;  // issue date
    plat::DBDateEdit* DBEdit17;  // original due date
    plat::DBDateEdit* DBEdit18;  // due date
    plat::DBEdit* DBEdit19;      // bearer
    plat::DBEdit* DBEdit11;      // currency
    plat::SpeedButton* b_Moeda;
    plat::DBEdit* DBEdit6;          // value
    plat::DBMemo* DBMemo1;          // remarks
    plat::DBCheckBox* DBCheckBox1;  // custody, hidden
    plat::Label* lbCotacao;
    plat::Edit* edCotacao;
    plat::SpeedButton* B_Porta;
    plat::ComLed* ComLed1;
    // "Instruções"
    plat::TabSheet* TabInstrucoes;
    plat::Query Q_Instrucao;
    plat::UpdateSql Upd_Instrucao;
    plat::DataSource DS_Instrucao{&Q_Instrucao};
    plat::DBGrid* DBGrid2;
    plat::SpeedButton* B_Adiciona;
    plat::SpeedButton* B_Exclui;
    plat::PopupMenu* PopupInstrucao;
    // "Histórico de Baixa"
    plat::TabSheet* TabBaixa;
    plat::Query Q_Baixa;
    plat::DataSource DS_Baixa{&Q_Baixa};
    plat::DBGrid* DBGrid1;
    // "Doc. Origem"
    plat::TabSheet* TabOrigem;
    plat::DBMemo* DBMemo2;
    // "Hist. Cancelamento Baixa"
    plat::TabSheet* TabCancelamento;
    plat::Query Q_HistoricoCancelamento;
    plat::DataSource DS_HistoricoCancelamento{&Q_HistoricoCancelamento};
    plat::DBGrid* DBGrid3;

    plat::Query Q_Empresa_Objeto;

    int utiliza_leitor_cheque = 0;
    QString Tipo_Leitor;
    int plano_contas_unificado = 0;
    // Owned: released with this form, before its destroy event runs.
    QPointer<TF_Cheque_Detalhe_Instrucao> F_Cheque_Detalhe_Instrucao;
    std::unique_ptr<TLeitorCheque> leitor;

    bool Representante_Bloqueado(const plat::Value& agente);
    bool Cliente_Bloqueado();

    void ComDataPacket1Packet(const QString& packet);
    void B_AdicionaClick();
    void B_ExcluiClick();
    void B_CodigoBarraClick();
    void ConfiguraLeitor();

    // Field exits
    void DBEdit1Exit();
    void DBEdit8Exit();
    void DBEdit20Exit();
    void DBEdit9Exit();
    void DBEdit4Exit();
    void DBEdit5Exit();
    void DBEdit10Exit();
    void DBEdit12Exit();
    void DBEdit13Exit();
    void DBEdit14Exit();
    void DBEdit17Exit();
    void DBEdit6Exit();
    void DBEdit11Exit();

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

  private:
    plat::DataSet& cheque() const;
    bool editando() const;
    bool inserindo() const;
    plat::Field& campo(const char* nome) const;
    void descreve(const char* destino, const char* tabela, const char* coluna, const char* chave,
                  const char* origem);
    // Refuses the exit: the focus stays in the edit.
    [[noreturn]] void recusa(QWidget* campo, const QString& texto, plat::MsgType tipo);
    void montaCabecalho();
    void montaDocumento();
    void montaInstrucoes();
    void montaBaixa();
    void montaOrigemECancelamento();
    void travaCampos();
    void aplicaLeitor();
    void reabreHistoricos();
    bool guardaCodigo(const CMC7& c);
    bool gravaComCliente();
    void releCheque();
    void insereInstrucao();
    // The shared look-up over sql, the chosen code written to the field and
    // its exit run; false on cancel.
    bool pesquisa(plat::DBEdit* edit, const QString& sql, bool palavra,
                  const std::function<void(plat::Query&)>& parametros = {},
                  const std::function<bool(const plat::Value&)>& aceita = {});
    void liga(plat::DBEdit* edit, plat::SpeedButton* botao, void (TF_Cheque_Detalhe::*saida)(),
              std::function<void()> busca, bool f3Sempre = false);
    void verificaEmpenho();
    void verificaMoeda();
};

}  // namespace settlement
