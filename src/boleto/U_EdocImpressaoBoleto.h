#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "billing/boCobranca.h"
#include "core/Value.h"
#include "db/Query.h"
#include "frame/forms/C_Filter.h"

// The boleto issuing service: a form that is never shown. Callers put title
// keys in key list 10, set the public fields and call one method; the service
// selects the titles, numbers them, fills the boleto model, has the engine
// write each PDF, stores it with the title, queues the boleto e-mail and
// finally merges the run's PDFs into one file that it opens or prints.
namespace boleto {

class TCobreBemX;
class TGerenciadorEdoc;

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TF_eDocImpressaoBoleto : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_eDocImpressaoBoleto(QWidget* owner = nullptr);
    ~TF_eDocImpressaoBoleto() override;

    // Set by the callers; kept for the life of the form.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    double Empresa = 0;
    int Imprimir = 1;     // 1 prints the merged file, 0 opens it
    int Faturamento = 0;  // non-zero: no final merge
    double ID_SERASA_PEFIN_ITEM = 0;
    int EnviaBoletoApenasSeNaoExistir = 0;

    // Read back by the callers and by the homologation check.
    bool VDivergenciaHomologacao = false;
    QString NumeroBoletoTitulo;
    double Seq_Titulo = 0;
    double Codigo_Banco = 0;
    plat::Value Banco_Correspondente;
    plat::Value conta_correspondente;
    double banco_NN = 0;
    double sequencial_conta = 0;
    QString V_PostoAgencia;
    QString V_DadosAgenciaBoleto;
    QString V_ObservacaoBoleto;
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;

    // Taken when the form is created.
    QString Metodo_Faturamento;
    plat::Value Calculo_Mora;
    plat::Value Calculo_Multa;
    QString sql_boleto_laser;
    QString sql_boleto_avulso;

    // The model: one per title (see novoModelo), with the design values.
    std::unique_ptr<billing::TboTitulo> boBoleto;

    plat::Query Q_Impressao_Boleto_Laser;
    plat::Query Q_Impressao_Boleto_Avulsa_Laser;
    plat::Query Q_Parametros;
    plat::Query Q_ParametrosFinanceiro;
    plat::Query Q_DadosCedente;
    plat::Query Q_Observacao_Banco;
    plat::Query Q_AgenciaBoleto;

    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor,
                     const QDateTime& DataBase, const QString& Justificativa, bool regerar,
                     bool Enviar, bool SomenteLinhaDigitavel);

    // The e-document manager's call: today's boletos of the invoices of key
    // list 9 (or, for a preview asked from its second option, of the titles
    // of key list 10), reusing stored ones.
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);

    // "&Impressão", hidden: prints or previews the boletos of the invoices of
    // key list 9 straight from the model, storing nothing.
    plat::SpeedButton* B_ImpressaoLaser;
    void B_ImpressaoLaserClick();

    // Nosso número and its range.
    QString GerarNossoNumero();
    bool VerificarFaixaNossoNumero(const plat::Value& banco, const plat::Value& conta);
    void MostrarMensagemNossoNumero(const QString& mensagem, const plat::Value& conta);

    // The model from the current selection row, its instruction lines, and
    // the 8 lines stored with the boleto.
    void PreencherBoleto(int OpcaoValor);
    void ComporInstrucoes(int OpcaoValor);
    QStringList LinhasInstrucaoGravadas() const;
    // The bank observation with the title's values in its placeholders.
    QString SubstituirVariaveisObservacao(const QString& texto, double sequencialTitulo,
                                          int geraObsPadraoVariaveis, int OpcaoValor);

    // Storage, reuse and printing.
    bool GravarBoleto(const QString& arquivo, const QString& origem,
                      const QStringList& MensagemInstrucao, const QString& localPagamento,
                      const QStringList& linhas, const QString& linhaDigitavel,
                      const QString& justificativa, plat::Currency valor, double sequencialTitulo);
    bool ExisteBoletoGerado(double sequencialTitulo);
    QString carregarBoleto(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const QStringList& Boletos);

    // The outside boleto component of the accounts that print through it
    // (see U_CobreBemX): the component of the current title and the folder of
    // its images.
    std::unique_ptr<TCobreBemX> CobreBemX;
    QString CaminhoExe;
    void ImprimirCobreBemX();
    // The component made and set up for the account (no document yet).
    void PrepararCobreBemX();
    void ConfigurarCobreBemX();
    void AdicionarDocumentoCobreBemX();
    QString HtmlBoletoCobreBemX(double banco);

    // The boleto e-mail to the client's financial addresses.
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);

  protected:
    void FormCreate() override;
    void FormShow() override;

  private:
    std::unique_ptr<billing::TboTitulo> novoModelo() const;
    // Raised in title-screen mode, shown otherwise; either way the run ends.
    [[noreturn]] void falha(const QString& mensagem);
    void abreSelecao(const QString& Origem, int OpcaoValor, const QDateTime& DataBase);
    void verificaSelecao(bool sempreBanco = false);
    bool usaSqlBoletoAvulso() const;
    void imprimeLinhaDireta();
    bool gerarTitulo(const QString& Origem, int OpcaoValor, const QString& Justificativa,
                     bool enviaEmail, QString& arquivo);
    void numeraTitulo();
    QString unePdfs(const QStringList& arquivos);
    plat::Field& campo(const char* nome) const;
    QString abreObservacaoBanco();
    // The run ends at a title printed by the outside component: the titles
    // of the run still to come are named to the user.
    [[noreturn]] void encerraPeloComponente();

    // Values of the run that the 8 stored lines use.
    QString observacaoSubstituida_;
    QStringList mensagemInstrucao_;
    // Set while the hidden button prints: the older filling of the model.
    bool impressaoDireta_ = false;

    // The selection of the titles to issue: the title screens' text, or the
    // e-document manager's.
    static QString textoSelecaoBoleto(bool gerenciadorEdoc);
    static QString texto(const plat::Field& f);
    static plat::Value chave(double valor);
    // "1234.5" as the database keeps a title key, as text without decimals.
    static QString chaveTexto(double valor);
    // The title's authorised electronic invoice named in the e-document
    // manager's log, once per service form.
    static void avisaEnderecoEdoc(TGerenciadorEdoc* janela, const plat::Value& titulo,
                                  bool semRemetente);
    inline static bool edocSemEnderecoAvisado = false;
};

// The boleto's abatement as a select-list expression over the title "tr":
// with soInstrucoesEnviadas, the instructions not sent to the title's bank
// are left out.
QString SqlDescontoAbatimento(bool soInstrucoesEnviadas);

}  // namespace boleto
