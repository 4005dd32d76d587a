#pragma once

#include <QDateTime>
#include <functional>

#include "db/Query.h"
#include "frame/forms/C_Print_Form5.h"
#include "ui/Choices.h"
#include "ui/Edits.h"

namespace boleto {

class TF_eDocImpressaoBoleto;

// How a boleto is issued: the service's GerarBoleto. Tests put a recorder in
// its place; setEmissor returns the one it replaced, an empty one puts the
// service back.
using Emissor = std::function<bool(TF_eDocImpressaoBoleto& servico, const QString& Origem,
                                   const QString& Operacao, int OpcaoValor,
                                   const QDateTime& DataBase, const QString& Justificativa,
                                   bool regerar, bool Enviar, bool SomenteLinhaDigitavel)>;
Emissor setEmissor(Emissor emissor);
bool EmiteBoleto(TF_eDocImpressaoBoleto& servico, const QString& Origem, const QString& Operacao,
                 int OpcaoValor, const QDateTime& DataBase, const QString& Justificativa,
                 bool regerar, bool Enviar, bool SomenteLinhaDigitavel);

// The registration service's statements over one title: its row, the bank
// observation and the request of its downloads.
QString SqlParametrosPlugBoleto();
QString SqlObsBancoPlugBoleto();
QString SqlSolicitaPlugBoleto();

// "Impressão Boleto": the base date, justification and value of one title's
// boleto, then preview or print. The title list drives it over a batch of
// titles: shown for the first, filled and pressed by code for the others.
class TF_Titulo_Receber_Novo_Detalhe_Boleto : public forms::TF_Print_Form5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* owner = nullptr);

    plat::DateEdit* edtDataBase;
    plat::Memo* mmJustificativa;
    plat::RadioGroup* rdgValorDocumento;  // 0 original, 1 open, 2 updated value

    // The company's boleto e-mail switch, the bank observation of the
    // registration body, the title's row for the registration service and
    // the request dataset of its downloads.
    plat::Query qryParametrosFinanceiro;
    plat::Query Q_Obs_Banco;
    plat::Query Q_ParametrosPlugBoleto;
    plat::Query Q_SolicitaPlugBoleto;
    QString FSQLPlugBoleto;

    double SequencialTitulo = 0;
    bool NovoBoletoGerado = false;
    // Set while the title list drives a batch: problems become the title's
    // inconsistencies and the dialog closes itself after one run.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;

    // Key list 10 holds the title alone.
    void setSequencialTitulo(double vSequencialTitulo);
    void HabilitaDesabilitaComponentes(bool habilitar);
    void habilitaOpcaoValorDocumento(bool habilitar);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }

    void B_VisualizaClick();
    void B_ImprimeClick();
    void B_EnviaClick();
    void rdgValorDocumentoClick();

    // Gives the title its nosso número; an error is raised after the
    // transaction is rolled back.
    void GeraNossoNumeroPlugBoleto(qint64 sequencialTitulo);

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

  private:
    void emite(bool visualizar);
    void ValidaDataBase();
    static QDate vencimentoOriginal();
    QString TipoRemessaTitulo();
    void emiteRegistrado(bool visualizar, const QString& justificativa);
    void encerraLote();
    void notifica(const QString& falha);
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto;

}  // namespace boleto
