#pragma once

#include <memory>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_EntryGrid2.h"
#include "serial/ComLed.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

namespace settlement {

class TF_Cheque_Detalhe;
class TLeitorCheque;

// "Cheque": the post-dated cheques a company received, searched by key, bank
// data or CMC7 code within the ticked states (open blue, overdue red,
// settled black), opened, changed or deleted in the cheque detail.
//
// The registry owns the one-cheque query Q_Cheque the detail binds to.
// Callers that only show a cheque close Q_Cheque, set SEQUENCIAL_CHEQUE_PRE
// and EMPRESA, open it and show F_Cheque_Detalhe; the detail goes with the
// registry.
class TF_Cheque : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Cheque(QWidget* owner = nullptr);
    ~TF_Cheque() override;

    plat::Query Q_Grid;
    plat::DataSource DS_Grid{&Q_Grid};
    std::unique_ptr<plat::Query> Q_Cheque;
    plat::UpdateSql Upd_Cheque;
    std::unique_ptr<plat::DataSource> DS_Cheque;
    plat::DataSource* DSQ_Cheque;  // the detail's data source (DS_Cheque)
    plat::Query Q_Empresa;

    plat::ComboBox* Combo_Empresa;
    plat::ComboBox* ComboBox1;  // "&Critério"
    plat::Edit* Edit1;          // key
    plat::Edit* edBanco;
    plat::Edit* edAgencia;
    plat::Edit* edConta;
    plat::Edit* edCheque;
    plat::Edit* Edit8;  // CMC7 code
    plat::Label* lbBanco;
    plat::Label* lbAgencia;
    plat::Label* lbConta;
    plat::Label* lbCheque;
    plat::CheckBox* CheckBox1;  // "Abertos"
    plat::CheckBox* CheckBox2;  // "Liquidados"
    plat::CheckBox* CheckBox3;  // "Vencidos"
    plat::SpeedButton* B_Pesquisa;
    plat::SpeedButton* B_Porta;
    plat::ComLed* ComLed1;
    plat::DBGrid* DBGrid1;

    plat::Value empresa;  // the company selected on creation
    int utiliza_leitor_cheque = 0;
    QString sql_anterior;
    QString CriterioExtra;
    std::unique_ptr<TLeitorCheque> leitor;

    // True when the word occurs in the text, both in upper case.
    static bool Contem_Texto(const QString& texto, const QString& palavra);

    void B_PesquisaClick();
    void CliqueCheck(plat::CheckBox* clicada);
    void ComboBox1Change();
    void Combo_EmpresaCloseUp();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_NovoClick();
    void B_PrintClick() override;
    void Q_ChequeAfterInsert();
    void Q_ChequeBeforePost();
    void ComDataPacket1Packet(const QString& packet);
    void ConfiguraLeitor();
    // The company of the company box (0 when none is chosen).
    qint64 EmpresaSelecionada() const;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;

  private:
    void montaFiltro();
    void montaGrade();
    void montaCheque();
    // Puts the search's criterion into the query's original text and binds
    // its values, then opens it.
    void abreComCriterio(plat::Query& query, const QString& original);
    void abreCheque();
    void atualizaBotaoAltera();
    QString sqlChequeOriginal_;
};

extern TF_Cheque* F_Cheque;
extern TF_Cheque_Detalhe* F_Cheque_Detalhe;

// The cheque the list holds, shown modal in its detail to look at only.
void MostraChequeParaConsulta();

}  // namespace settlement
