/*
 * Shows and edits one title on top of the list's own query, deciding on each show which editors
 * and buttons the user may use. The constructor builds queries, controls and event links; FormShow
 * then opens the dependent queries on the current title, applies a base layout by origin and user
 * right, and narrows it with special cases. Most enabling goes through escreve and habilita, which
 * give way to the consultation mode kept in modoConsulta_. Saving follows the base form, except
 * inside a goods return, where the title is written but the transaction is left to the return.
 * Flags raised while the form is open tell FormClose whether the list has to be searched again.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "receivables/TituloReceberHistoricoSql.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "ui/Dialogs.h"

namespace receivables {

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace {

// The account "empenho" of the title with its ledger account of the title's
// company (or of a company it is a branch of): whether it goes to cost
// centres, how many cost objects it may take, and that one when it is alone.
const char* const kSqlContaContabil = R"SQL(SELECT E.CODIGO_EMPENHO,
       C.POSSUI_CENTRO_CUSTO,
       NVL(O.QUANTIDADE, 0) POSSUI_OBJETO_CUSTO,
       CASE WHEN O.QUANTIDADE = 1 THEN O.CODIGO_OBJETO_CUSTO END CODIGO_OBJETO_CUSTO,
       C.CODIGO_CONTA_CONTABIL,
       C.CONTA,
       CASE WHEN O.QUANTIDADE = 1 THEN OC.DESCRICAO END DESCRICAO
  FROM TALDA_GER.EMPENHO E
  JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO
  LEFT JOIN (SELECT X.CODIGO_CONTA_CONTABIL, COUNT(*) QUANTIDADE, MIN(X.CODIGO_OBJETO_CUSTO) CODIGO_OBJETO_CUSTO
               FROM TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
              GROUP BY X.CODIGO_CONTA_CONTABIL) O ON O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL
  LEFT JOIN TALDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO
 WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO
   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR EXISTS (SELECT 1 FROM TALDA_FIS.FILIAL F
                    WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))SQL";

// The newest boleto comes first. Origin 'A' reads as "Faturamento"; every other value, null
// included, reads as "Manual".
const char* const kSqlBoletos = R"SQL(SELECT /*PRG# 4050*/
       B.ID_TITULO_RECEBER_BOLETO,
       B.BOLETO_IMPRESSO,
       B.NOME_ARQUIVO,
       B.USUARIO_CRIACAO,
       B.DATA_CRIACAO,
       B.ORIGEM,
       B.VALOR_BOLETO,
       B.JUSTIFICATIVA,
       DECODE(B.ORIGEM, 'A', 'Faturamento', 'Manual') DESCRICAO_ORIGEM
  FROM TALDA_FIN.TITULO_RECEBER_BOLETO B
 WHERE B.SEQUENCIAL_TITULO_RECEBER = :CHAVE
 ORDER BY B.DATA_CRIACAO DESC)SQL";

// The configuration switches the show sequence reads, in one row.
struct Configuracao {
    int planoContasUnificado = 0;
    int utilizaEmpresaLocal = 0;
    int codigoCooperativa = 0;
    int controlaLucroPerda = 0;
    QString calculoFaturamento;
    int utilizaEmitenteTitulo = 0;
    // This default and the next one matter when the configuration table has no row: the current
    // account editors are then shown, and index 1 counts as the national currency.
    int contaCorrenteTituloReceber = 1;
    qint64 moedaNacional = 1;
    int utilizaReplicacaoDados = 0;
};

// Read again at each show, so a changed switch takes effect the next time a title is opened. An
// empty table gives the defaults declared in the struct.
Configuracao leConfiguracao() {
    auto q = frame::AbreConsulta(
        QStringLiteral("SELECT PLANO_CONTAS_UNIFICADO, UTILIZA_EMPRESA_LOCAL, CODIGO_COOPERATIVA, "
                       "CONTROLA_LUCRO_PERDA, CALCULO_FATURAMENTO, UTILIZA_EMITENTE_TITULO, "
                       "CONTA_CORRENTE_TITULO_RECEBER, MOEDA_NACIONAL, UTILIZA_REPLICACAO_DADOS "
                       "FROM TALDA.CONFIG_TALDA"));
    Configuracao c;
    if (q->isEmpty())
        return c;
    auto n = [&](const char* campo) {
        return q->fieldByName(QString::fromLatin1(campo)).asInteger();
    };
    c.planoContasUnificado = int(n("PLANO_CONTAS_UNIFICADO"));
    c.utilizaEmpresaLocal = int(n("UTILIZA_EMPRESA_LOCAL"));
    c.codigoCooperativa = int(n("CODIGO_COOPERATIVA"));
    c.controlaLucroPerda = int(n("CONTROLA_LUCRO_PERDA"));
    c.calculoFaturamento =
        q->fieldByName(QStringLiteral("CALCULO_FATURAMENTO")).asString().trimmed();
    c.utilizaEmitenteTitulo = int(n("UTILIZA_EMITENTE_TITULO"));
    c.contaCorrenteTituloReceber = int(n("CONTA_CORRENTE_TITULO_RECEBER"));
    c.moedaNacional = n("MOEDA_NACIONAL");
    c.utilizaReplicacaoDados = int(n("UTILIZA_REPLICACAO_DADOS"));
    return c;
}

}  // namespace

// The queries come first, because the builders of the tabs and the data sources refer to them, and
// the event links come last, because they write to controls the builders have created. The
// controls bind to the list's data source, so the list must exist before the detail and outlive
// it.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* lista)
    : forms::TF_DetailGrid2(lista), lista_(lista) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    setCaption(QStringLiteral("Detalhes do Título a Receber"));
    Q_Documento = detalhe_interno::consulta(
        QStringLiteral("Q_Documento"),
        QStringLiteral("SELECT V.NUMERO_DOCUMENTO FROM TALDA_FIN.V_RELACIONAMENTO_TITULO_RECEB V "
                       "WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                       "ORDER BY V.ID_RELACIONAMENTO_TITULO_RECEB"));
    DS_Documento = std::make_unique<plat::DataSource>(Q_Documento.get());
    Q_Parametros = detalhe_interno::consulta(
        QStringLiteral("Q_Parametros"),
        QStringLiteral("SELECT CODIGO_ESPECIE_COBRANCA, JUROS_MORA, "
                       "OBRIG_APROV_RECEBER_MANUAIS FROM TALDA_FIN.PARAMETROS "
                       "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Parametro = detalhe_interno::consulta(
        QStringLiteral("Q_Parametro"),
        QStringLiteral(
            "SELECT * FROM TALDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ContaContabil = detalhe_interno::consulta(QStringLiteral("Q_ContaContabil"),
                                                QString::fromUtf8(kSqlContaContabil));
    qryTituloReceberBoleto = detalhe_interno::consulta(QStringLiteral("qryTituloReceberBoleto"),
                                                       QString::fromUtf8(kSqlBoletos));
    DS_TituloReceberBoleto = std::make_unique<plat::DataSource>(qryTituloReceberBoleto.get());
    Q_ParametrosVenda = detalhe_interno::consulta(
        QStringLiteral("Q_ParametrosVenda"),
        QStringLiteral("SELECT CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO, "
                       "CODIGO_INSTRUCAO_CANCELAMENTO FROM TALDA_VEN.PARAMETROS "
                       "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // No statement is given to these here; abreConsulta leaves a query closed for as long as its
    // text is blank.
    Q_Baixa = detalhe_interno::consulta(QStringLiteral("Q_Baixa"));
    Q_Bordero = detalhe_interno::consulta(QStringLiteral("Q_Bordero"));
    Q_Instrucao = detalhe_interno::consulta(QStringLiteral("Q_Instrucao"));
    Q_Observacao = detalhe_interno::consulta(QStringLiteral("Q_Observacao"));
    Q_ConfigTalda = detalhe_interno::consulta(QStringLiteral("Q_ConfigTalda"));
    Q_Resumo = detalhe_interno::consulta(QStringLiteral("Q_Resumo"));
    Q_Cotacao = detalhe_interno::consulta(QStringLiteral("Q_Cotacao"), sql::cotacao());
    // The columns are known once the query is open, so the two-decimal format is set on whichever
    // ones came, again at each opening.
    Q_Cotacao->afterOpen = [](plat::DataSet& d) {
        for (int i = 0; i < d.fieldCount(); ++i)
            d.field(i).setDisplayFormat(QStringLiteral(",0.00"));
    };
    Q_IndiceLucroPerda = detalhe_interno::consulta(
        QStringLiteral("Q_IndiceLucroPerda"),
        QStringLiteral("SELECT CODIGO_INDICE, DESCRICAO FROM TALDA_FIN.INDICE ORDER BY DESCRICAO"));
    DS_IndiceLucroPerda = std::make_unique<plat::DataSource>(Q_IndiceLucroPerda.get());
    Q_Comissao = detalhe_interno::consulta(QStringLiteral("Q_Comissao"));
    Q_HistCancelamentoBaixa = detalhe_interno::consulta(QStringLiteral("Q_HistCancelamentoBaixa"));
    criaConsultasBoleto();
    criaConsultasNotas();

    criaBarra();
    auto* cabecalho = new plat::Panel(QStringLiteral("pnlCabecalho"), body());
    criaCabecalho(cabecalho);
    bodyLayout()->addWidget(cabecalho);
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    // The stretch of 1 gives the tabs the spare height, while the header above and the two panels
    // below keep their own.
    bodyLayout()->addWidget(PageControl1, 1);
    criaDocumento();
    criaAbas();
    criaHistorico();
    criaAbasNotas();

    Panel8 = new plat::Panel(QStringLiteral("Panel8"), body());
    auto* correspondente = new QHBoxLayout(Panel8);
    plat::DataSource* ds = lista_->DS_Titulo_Receber.get();
    correspondente->addWidget(new QLabel(QStringLiteral("Banco Correspondente"), Panel8));
    for (const char* campo : {"BANCO_CORRESPONDENTE", "NOME_BANCO_CORRESPONDENTE",
                              "NUMERO_CONTA_CORRES", "NOME_CONTA_CORRES"}) {
        auto* t = new plat::DBText(QStringLiteral("DBText_") + QString::fromLatin1(campo), Panel8);
        t->setDataField(ds, QString::fromLatin1(campo));
        correspondente->addWidget(t);
    }
    bodyLayout()->addWidget(Panel8);
    pnlSituacaoAprovacao = new plat::Panel(QStringLiteral("pnlSituacaoAprovacao"), body());
    auto* situacao = new QHBoxLayout(pnlSituacaoAprovacao);
    auto* descricao =
        new plat::DBText(QStringLiteral("DBTextSituacaoAprovacao"), pnlSituacaoAprovacao);
    descricao->setDataField(ds, QStringLiteral("DESCRICAO_SITUACAO_APROVACAO"));
    descricao->setAlignment(Qt::AlignCenter);
    situacao->addWidget(descricao);
    bodyLayout()->addWidget(pnlSituacaoAprovacao);

    ligaEventos();
    resize(980, 720);
}

// Members are destroyed before the QWidget base deletes the child widgets. Left to the base, the
// grid would still be alive when its query and data source are already gone.
TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    // The grid goes before the dataset it shows.
    delete grdBoleto;
    grdBoleto = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe::ligaEventos() {
    B_Sair->onClick = [this](QWidget&) { B_SairClick(); };
    DBRadioGroup1->onChange = [this](QWidget&) { DBRadioGroup1Change(); };
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };
    DBEdit11->onExit = [this](QWidget&) { DBEdit11Exit(); };
    DBEdit30->onExit = [this](QWidget&) { DBEdit30Exit(); };
    DBEdit3->onExit = [this](QWidget&) { DBEdit3Exit(); };
    DBEdit27->onEnter = [this](QWidget&) { DBEdit27Enter(); };
    DBEdit27->onExit = [this](QWidget&) { DBEdit27Exit(); };
    b_parcela->onClick = [this](QWidget&) { b_parcelaClick(); };
    B_EnviarAprovacao->onClick = [this](QWidget&) { B_EnviarAprovacaoClick(); };
    ligaBotoesBoleto();
}

// ------------------------------------------------------------------ life

void TF_Titulo_Receber_Novo_Detalhe::FormCreate() {
    forms::TF_DetailGrid2::FormCreate();
    // The helper forms are published in global pointers but have this form as their parent, which
    // is what FormDestroy checks before it releases them.
    F_Titulo_Receber_Novo_Detalhe_Instrucao =
        plat::Form::create<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this);
    F_GerarParcelasContasReceber = plat::Form::create<TF_GerarParcelasContasReceber>(this);
    // The texts and origens_ are parallel lists: position i holds the caption and the code stored
    // in ORIGEM. "Mensalidades" is put in before "Conversão", so 'O' is at 5 without the academic
    // module and at 6 with it. The first three positions are fixed, and other methods rely on
    // them: 0 is 'D', 1 is 'P' and 2 is 'F'. New origins therefore go after these, in both lists.
    QStringList textos = {QStringLiteral("Diversos"), QStringLiteral("Previsões"),
                          QStringLiteral("Faturamento"), QStringLiteral("Contrato"),
                          QStringLiteral("Adiantamento")};
    origens_ = {QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("F"), QStringLiteral("T"),
                QStringLiteral("A")};
    if (frame::ConfigValue(QStringLiteral("UTILIZA_ACADEMICO")).toInt() == 1) {
        textos << QStringLiteral("Mensalidades");
        origens_ << QStringLiteral("M");
    }
    textos << QStringLiteral("Conversão");
    origens_ << QStringLiteral("O");
    DBRadioGroup1->values = origens_;
    DBRadioGroup1->setItems(textos, 4);
    DBRadioGroup1->setDataField(lista_->DS_Titulo_Receber.get(), QStringLiteral("ORIGEM"));
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
}

void TF_Titulo_Receber_Novo_Detalhe::FormDestroy() {
    // The global may already point to the helper of another detail, so a form is released here
    // just when its parent is this one.
    if (F_Titulo_Receber_Novo_Detalhe_Instrucao &&
        F_Titulo_Receber_Novo_Detalhe_Instrucao->parent() == this) {
        F_Titulo_Receber_Novo_Detalhe_Instrucao->release();
    }
    if (F_GerarParcelasContasReceber && F_GerarParcelasContasReceber->parent() == this)
        F_GerarParcelasContasReceber->release();
    if (F_Acompanhamento_Titulo_Receber && F_Acompanhamento_Titulo_Receber->parent() == this)
        F_Acompanhamento_Titulo_Receber->release();
    forms::TF_DetailGrid2::FormDestroy();
    // Cleared after the base has finished, and left alone when another detail has taken the global
    // over.
    if (F_Titulo_Receber_Novo_Detalhe == this)
        F_Titulo_Receber_Novo_Detalhe = nullptr;
}

plat::Query& TF_Titulo_Receber_Novo_Detalhe::titulo() const {
    return *lista_->Q_Titulo_Receber;
}

plat::Field& TF_Titulo_Receber_Novo_Detalhe::campo(const char* name) const {
    return titulo().fieldByName(QString::fromLatin1(name));
}

bool TF_Titulo_Receber_Novo_Detalhe::modoDevolucao() const {
    return returns::TituloDevolucaoEmAndamento();
}

// Reopens one of the form's queries on the title: a parameter named after a
// column of the title takes its value; "SEQUENCIAL" is the title's key. A
// query without a statement stays closed.
void TF_Titulo_Receber_Novo_Detalhe::abreConsulta(plat::Query& q) {
    // A parameter without a column of its name keeps the value it had, and so do all of them while
    // the title is closed. Callers can therefore set extra parameters beforehand.
    q.close();
    if (q.sql().text().trimmed().isEmpty())
        return;
    plat::Query& t = titulo();
    for (int i = 0; i < q.params().count(); ++i) {
        plat::Param& p = q.params()[i];
        const QString nome = p.name().compare(QLatin1String("SEQUENCIAL"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("CHAVE")
                                 : p.name();
        if (plat::Field* f = t.active() ? t.findField(nome) : nullptr) {
            // The type is copied along with the value, so a null still reaches the server with the
            // type of its column. A memo column is bound as a plain string.
            p.setDataType(f->dataType() == plat::FieldType::Memo ? plat::FieldType::String
                                                                 : f->dataType());
            p.setValue(f->isNull() ? plat::Value() : f->value());
        }
    }
    q.open();
}

// The show sequence: what the title shows and which editors may be used.
void TF_Titulo_Receber_Novo_Detalhe::FormShow() {
    // Runs in three steps whose order matters: captions that need no title, then the queries and
    // the base layout, then the exceptions. Each exception overwrites what an earlier step set on
    // the same control, so moving one up would let the base layout undo it.
    plat::Query& t = titulo();
    // A caller that disabled the controls (B_Grava among them) or hid the
    // save item, or a list in consultation, asks for a view only.
    modoConsulta_ = lista_->consulta || !B_Grava->isEnabled() || !Grava1->isVisible();

    PesquisarConta = false;
    mora = 0;
    multa = 0;

    const Configuracao cfg = leConfiguracao();
    plano_contas_unificado = cfg.planoContasUnificado;
    nUtilizaEmpresaLocal = cfg.utilizaEmpresaLocal;
    LabelEmpenho->setCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                         : QStringLiteral("Empenho"));

    abreConsulta(*Q_Documento);
    abreConsulta(*Q_Parametros);
    // A missing parameter row counts the same as a species of 0. LiberaEdicao uses the same rule
    // to lock two more editors.
    const bool semEspecieCobranca =
        Q_Parametros->isEmpty() ||
        Q_Parametros->fieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).asInteger() == 0;
    LabelEmissao->setCaption(semEspecieCobranca ? QStringLiteral("Movimento")
                                                : QStringLiteral("Emissão"));

    FirstTabField = DBEdit11;
    // When the form is used just to print a boleto, the base show is skipped, and so is the
    // focusing further down.
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        forms::TF_DetailGrid2::FormShow();
    MainTable = &t;
    // Without an open title there are no fields to read, so the show stops with the captions set
    // and the layout untouched.
    if (!t.active())
        return;
    const bool inserindo = t.state() == plat::DataSet::State::Insert;

    // This call puts an existing title in edit state, because it may rewrite the cost object. In
    // consultation FormClose cancels that edit.
    if (!inserindo && plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
    Panel8->setVisible(!campo("SEQ_CONTA_CORRESPONDENTE").isNull());

    abreConsulta(*Q_Baixa);
    abreConsulta(*Q_Bordero);
    TabSheet4->setTabVisible(Q_Bordero->active() && !Q_Bordero->isEmpty());
    abreConsulta(*Q_Instrucao);
    abreConsulta(*Q_Observacao);
    TabSheet3->setTabVisible(cfg.codigoCooperativa > 0);
    abreResumo();

    // A title without a client skips the look-up and shows an empty caption.
    const plat::Value cnpj =
        campo("CODIGO_CLIENTE").isNull()
            ? plat::Value()
            : frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CGC"),
                                 QStringLiteral("CODIGO_CLIENTE"), QString(),
                                 campo("CODIGO_CLIENTE").value());
    Label32->setCaption(cnpj.toString());

    PageControl1->setActivePage(TabSheet1);
    // Loading a record raises no enter or exit events, so the handlers that fill in dependent data
    // are called by hand. The account's handler runs just when the account is filled.
    if (detalhe_interno::preenchido(campo("CODIGO_EMPENHO")))
        DBEdit3Exit();
    DBEdit27Enter();
    DBEdit27Exit();
    DBEdit30Exit();

    TabSheet7->setTabVisible(cfg.controlaLucroPerda == 1);
    // The list of indexes does not depend on the title, so it is opened once and kept for later
    // shows.
    if (cfg.controlaLucroPerda == 1 && !Q_IndiceLucroPerda->active())
        Q_IndiceLucroPerda->open();
    // An instruction that changes field 'T' takes the discount out of the user's hands. This comes
    // before AjustaDataDesconto, which looks at whether the discount editor is enabled.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();

    // The base layout. What follows adjusts it for the bank, the currency, the client and the
    // approval.
    aplicaLayout();

    const QString origem = campo("ORIGEM").asString();
    if (origem == QLatin1String("D") && !campo("ID_ESPECIE_COBRANCA").isNull()) {
        const QString tipo =
            frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"),
                               QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                               campo("ID_ESPECIE_COBRANCA").value())
                .toString();
        // A manual title whose collection species has type "CO" and no correspondent bank keeps
        // its bank locked. In the other case the editor's read-only state stays as the layout left
        // it.
        const bool cobranca = tipo == QLatin1String("CO") && campo("BANCO_CORRESPONDENTE").isNull();
        if (cobranca)
            frame::SetEditsWritable(DBEdit27, false);
        habilita(DBEdit27, !cobranca);
        habilita(b_banco, !cobranca);
    }

    // Reset at each show, so that FormClose reacts to what happened while this title was open and
    // not an earlier one.
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;

    // Reopens DBEdit1 after the layout may have locked it: either the calculation method is
    // "METODO_C" and the title has a NUMERO_RECNO_DATAFLEX, or a title of origin 'F' has an
    // integration date.
    if ((cfg.calculoFaturamento == QLatin1String("METODO_C") &&
         detalhe_interno::preenchido(campo("NUMERO_RECNO_DATAFLEX"))) ||
        (!campo("DATA_INTEGRACAO").isNull() && origem == QLatin1String("F"))) {
        escreve(DBEdit1, true);
    }
    if (DBRadioGroup1->itemIndex() == 0) {
        habilita(DBEdit14, cfg.utilizaEmitenteTitulo != 0);
        habilita(b_emitente, cfg.utilizaEmitenteTitulo != 0);
    }
    const bool contaCorrente = cfg.contaCorrenteTituloReceber == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit17, b_conta_corrente,
                                                      DBTextContaCorrente, LabelConta}) {
        w->setVisible(contaCorrente);
    }
    const plat::Field& indice = campo("CODIGO_INDICE");
    // A null index counts as the national currency. With national currency 1, a title in index 3
    // shows the quotation controls, while one in index 1 or with none hides them.
    const bool outraMoeda = !indice.isNull() && indice.asInteger() != cfg.moedaNacional;
    LabelCotacaoDia->setVisible(outraMoeda);
    DBTextCotacaoDia->setVisible(outraMoeda);
    // An enabled button means the layout left the currency open. Just then does a settlement
    // decide: a title with rows in Q_Baixa can no longer change currency, and a layout that
    // already locked it is not reopened.
    if (b_indice->isEnabled()) {
        const bool baixado = Q_Baixa->active() && !Q_Baixa->isEmpty();
        escreve(DBEdit13, !baixado);
        habilita(DBEdit13, !baixado);
        habilita(b_indice, !baixado);
    }
    ConfiguraPaineisMoeda(outraMoeda);

    DBEdit30Exit();
    // A title tied to a reimbursement of an advance keeps its client. The look-up is made for a
    // title being edited, since a new one cannot be referred to yet.
    if (t.state() == plat::DataSet::State::Edit) {
        const plat::Value ressarcimento = frame::LookupValue(
            QStringLiteral("TALDA_FIN.ADIANTAMENTO_RESARCIMENTO"),
            QStringLiteral("ID_ADIANTAMENTO_RESARCIMENTO"),
            QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), campo("CHAVE").value());
        if (!ressarcimento.isNull()) {
            escreve(DBEdit2, false);
            habilita(b_cliente, false);
        }
    }
    old_banco = campo("CODIGO_BANCO").asFloat();
    old_conta = campo("SEQUENCIAL_CONTA_CORRENTE").asFloat();

    DBRadioGroup1->setEnabled(!modoConsulta_);
    // The origin can be chosen just while inserting, and just between positions 0 and 1, 'D' and
    // 'P'. The other buttons merely show where a title came from. An inserted title that already
    // has origin 'F' gets no choice at all.
    const bool escolhe = inserindo && origem != QLatin1String("F");
    for (int i = 0; i < int(origens_.size()); ++i) {
        if (QAbstractButton* b = botaoOrigem(i))
            habilita(b, escolhe && i <= 1);
    }

    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        FocaPrimeiroCampo();

    abreConsulta(*qryTituloReceberBoleto);
    DBTextMoeda1->setVisible(outraMoeda);
    DBTextMoeda2->setVisible(outraMoeda);
    abreConsulta(*Q_ParametrosVenda);
    // A new follow-up form is made at each show; without releasing the previous one, they would
    // pile up as children of this form.
    if (F_Acompanhamento_Titulo_Receber && F_Acompanhamento_Titulo_Receber->parent() == this)
        F_Acompanhamento_Titulo_Receber->release();
    F_Acompanhamento_Titulo_Receber = plat::Form::create<TF_Acompanhamento_Titulo_Receber>(this);

    // A title that belongs to a romaneio keeps its origin, client and companies, whatever the
    // layout allowed.
    if (campo("SEQUENCIAL_ROMANEIO").asFloat() != 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBRadioGroup1, DBEdit2, b_cliente,
                                                          DBEdit11, b_Local, DBEdit30, b_empresa}) {
            w->setEnabled(false);
        }
    }
    // Comes after the layouts, which open or lock the issue date without asking for the window on
    // issue dates. It comes before the approval check, whose lock must be able to close the date
    // again.
    AjustaDataEmissao();
    ConfiguraAprovacao();
    // A manual title of origin 'D' whose approval status is not "P" gets the locked layout. The
    // boleto restriction is applied to the remaining titles.
    if (campo("MANUAL").asInteger() == 1 && origem == QLatin1String("D") &&
        campo("SITUACAO_APROVACAO").asString() != QLatin1String("P")) {
        LiberaEdicao(false);
    } else {
        RestringeBoletoAutorizado();
    }
    pnlTransferenciaComissao->setMaximumHeight(0);
    // Stays last: several lines above call setEnabled directly and would otherwise leave controls
    // usable in consultation.
    aplicaModoConsulta();
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate() {
    forms::TF_DetailGrid2::FormActivate();
}

// Consultation discards pending changes, a goods return closes without the base's handling, and
// the normal case lets the base refuse the closing. A refusal comes back as None and must leave
// before the list is touched, because the form stays open.
void TF_Titulo_Receber_Novo_Detalhe::FormClose(plat::CloseAction& action) {
    plat::Query& t = titulo();
    if (modoConsulta_) {
        // Nothing typed while consulting reaches the title.
        if (t.active() && t.editing())
            t.cancel();
    } else if (!modoDevolucao()) {
        forms::TF_DetailGrid2::FormClose(action);
        if (action == plat::CloseAction::None)
            return;
    }
    TF_Titulo_Receber_Novo& l = lista();
    if (gerou_abatimento_integral == 1)
        l.B_Pesquisa->click();
    // New instalments are separate titles that the current search may not show. The search is
    // reset to all companies (row 0), open titles alone, the first field and operator and no word,
    // and then run. Changing these controls by itself does not stand in for the final click.
    if (gerou_parcela == 1) {
        l.Q_Titulo_Receber->close();
        l.Q_Titulo_Receber->paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
        l.DBLookupComboBox1->setKeyValue(plat::Value(0LL));
        l.CheckBox1->setChecked(true);
        l.CheckBox2->setChecked(false);
        l.CheckBox3->setChecked(false);
        l.ComboBox1->setItemIndex(0);
        l.ComboBox1Change();
        l.ComboBox2->setItemIndex(0);
        l.Word_Search->clear();
        l.B_Pesquisa->click();
    }
    l.id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick() {
    if (modoConsulta_)
        return;
    forms::TF_DetailGrid2::B_NovoClick();
    // This caption is not bound to the dataset, so the previous client's number would stay beside
    // the new title.
    Label32->setCaption(QString());
    habilita(b_parcela, true);
    mora = 0;
    multa = 0;
    // The replication rule may have locked the company for the title shown before; a new title
    // starts with it open, as layoutAberto does.
    escreve(DBEdit30, true);
    habilita(b_empresa, true);
    lista().id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick() {
    if (modoConsulta_)
        return;
    // The remark has its own query and is written before the title in both ways of saving, so that
    // the same transaction can take the two.
    if (Q_Observacao->active()) {
        Q_Observacao->edit();
        Q_Observacao->post();
        Q_Observacao->applyUpdates();
    }
    if (modoDevolucao()) {
        // Inside the goods return's transaction: written, never committed.
        ExecutaOnExit();
        plat::Query& t = titulo();
        try {
            t.post();
            t.applyUpdates();
        } catch (...) {
            // When the post went through but the write failed, the title has left edit state. It
            // is put back, so the user can correct it and try again, and the error goes on to the
            // return that called.
            if (t.active() && !t.editing())
                t.edit();
            throw;
        }
        // Drops the query's record of pending changes now that they are written. The database
        // transaction stays open.
        t.commitUpdates();
        closeForm();
    } else {
        if (Q_Observacao->active())
            Q_Observacao->commitUpdates();
        forms::TF_DetailGrid2::B_GravaClick();
    }
    // The instructions of the title decide these locks, so they are worked out again from what is
    // stored after the save.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick() {
    closeForm();
}

// ------------------------------------------------------------------ layouts

void TF_Titulo_Receber_Novo_Detalhe::escreve(QWidget* edit, bool writable) {
    // Consultation wins over the value asked for, so the layouts can be written without testing
    // the mode. A direct call to frame::SetEditsWritable has no such guard.
    frame::SetEditsWritable(edit, writable && !modoConsulta_);
}

// Sets the enabled state with the same guard as escreve. Enabled and writable are separate states:
// an editor has to be both before the user can type in it.
void TF_Titulo_Receber_Novo_Detalhe::habilita(QWidget* control, bool on) {
    control->setEnabled(on && !modoConsulta_);
}

QAbstractButton* TF_Titulo_Receber_Novo_Detalhe::botaoOrigem(int i) const {
    // Finds the button by its object name, such as "DBRadioGroup1_0" for the first origin.
    // Renaming the group breaks the search, and a position without a button gives null, which the
    // caller must test.
    return DBRadioGroup1->findChild<QAbstractButton*>(QStringLiteral("DBRadioGroup1_%1").arg(i));
}

// The right is a flag on the employee whose user name matches the database user. No matching
// employee means no right.
bool TF_Titulo_Receber_Novo_Detalhe::usuarioAlteraTitulo() {
    return frame::LookupValue(QStringLiteral("TALDA_RH.FUNCIONARIO"),
                              QStringLiteral("ALTERAR_TITULO"), QStringLiteral("USERNAME"),
                              QString(), plat::Value(frame::CurrentDbUser().trimmed()))
               .toString() == QLatin1String("1");
}

// A new title is fully open and returns before the replication rule, so its company can still be
// chosen. For existing titles the origin decides first: 'F' and 'M' are locked and 'P' is open
// except for the client. For the remaining origins the user's right chooses between fully open and
// restricted.
void TF_Titulo_Receber_Novo_Detalhe::aplicaLayout() {
    plat::Query& t = titulo();
    if (t.state() == plat::DataSet::State::Insert) {
        layoutAberto();
        return;
    }
    const QString origem = campo("ORIGEM").asString();
    if (origem == QLatin1String("F") || origem == QLatin1String("M"))
        LiberaEdicao(false);
    else if (origem == QLatin1String("P"))
        layoutPrevisao(false);
    else if (usuarioAlteraTitulo())
        layoutPrevisao(true);
    else
        layoutRestrito();
    // Applied after the chosen layout, for whichever origin, so the company of an existing title
    // follows this one rule.
    empresaPorReplicacao();
}

// Insert: every header and money editor writable, every look-up button enabled.
void TF_Titulo_Receber_Novo_Detalhe::layoutAberto() {
    for (QWidget* e : std::initializer_list<QWidget*>{
             DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, edtCedente, DBEdit14, DBEdit16,
             DBEdit3, DBEdit15, DBEdit8, DBEdit27, DBEdit17, DBEdit13, DBEdit4, DBEdit6,
             DBDateEdit1, DBDateEdit2, DBDateEdit3}) {
        escreve(e, true);
    }
    // FormShow and LiberaEdicao disable this editor outright, so making it writable again would
    // not be enough.
    habilita(DBEdit13, true);
    for (QWidget* b : std::initializer_list<QWidget*>{
             b_Local, b_empresa, B_Especie, b_cliente, btnCedente, b_emitente, b_representante,
             b_empenho, b_objeto_custo, b_Especie_Cobranca, b_banco, b_conta_corrente, b_indice}) {
        habilita(b, true);
    }
}

// Everything writable; the client only when clienteLivre.
void TF_Titulo_Receber_Novo_Detalhe::layoutPrevisao(bool clienteLivre) {
    for (QWidget* e :
         std::initializer_list<QWidget*>{DBEdit1, DBEdit16, DBEdit3, DBEdit15, DBEdit13, DBEdit4,
                                         DBEdit6, DBEdit8, DBDateEdit1, DBDateEdit2, DBDateEdit3}) {
        escreve(e, true);
    }
    habilita(DBEdit13, true);
    // Editor and look-up button change together; with one of them open, the client could still be
    // replaced.
    escreve(DBEdit2, clienteLivre);
    habilita(b_cliente, clienteLivre);
    for (QWidget* b : std::initializer_list<QWidget*>{
             B_Especie, b_Especie_Cobranca, b_representante, b_empenho, b_indice, b_objeto_custo}) {
        habilita(b, true);
    }
}

// For an existing title and a user without the right to change titles. The bank editor DBEdit27
// and its button are not touched and keep the state they had.
void TF_Titulo_Receber_Novo_Detalhe::layoutRestrito() {
    for (QWidget* e : std::initializer_list<QWidget*>{DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15,
                                                      DBEdit13, DBEdit4, DBEdit6, DBEdit8,
                                                      DBDateEdit1, DBDateEdit2, DBDateEdit3}) {
        escreve(e, false);
    }
    for (QWidget* b : std::initializer_list<QWidget*>{
             b_representante, b_cliente, b_empenho, b_objeto_custo, b_indice, b_Especie_Cobranca}) {
        habilita(b, false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::empresaPorReplicacao() {
    // With data replication switched on, the company of a stored title is fixed. A value other
    // than 1, or a setting that is absent, leaves it free.
    const bool livre = frame::ConfigValue(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toInt() != 1;
    escreve(DBEdit30, livre);
    habilita(b_empresa, livre);
}

// False: the locked layout of titles that came from billing or wait for
// approval; true: the open layout.
void TF_Titulo_Receber_Novo_Detalhe::LiberaEdicao(bool liberar) {
    if (liberar) {
        layoutAberto();
        return;
    }
    // The locks come first and the exception for integrated billing titles last, since that
    // exception opens again some of the editors closed here.
    for (QWidget* e :
         std::initializer_list<QWidget*>{DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15})
        escreve(e, false);
    for (QWidget* b :
         std::initializer_list<QWidget*>{b_representante, b_cliente, b_empenho, b_objeto_custo}) {
        habilita(b, false);
    }
    // The bank stays writable even in the locked layout.
    escreve(DBEdit27, true);
    habilita(DBEdit13, false);
    for (QWidget* d : std::initializer_list<QWidget*>{DBDateEdit1, DBDateEdit2, DBDateEdit3})
        escreve(d, false);
    escreve(DBEdit4, false);
    const bool semEspecieCobranca =
        !Q_Parametros->active() || Q_Parametros->isEmpty() ||
        Q_Parametros->fieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).asInteger() == 0;
    // With a collection species configured, DBEdit6 and DBEdit8 are left as they were instead of
    // being opened.
    if (semEspecieCobranca) {
        escreve(DBEdit6, false);
        escreve(DBEdit8, false);
    }
    plat::Query& t = titulo();
    // All three conditions are needed: origin 'F', an integration date and a
    // NUMERO_RECNO_DATAFLEX. Client, representative and collection species can then be changed,
    // while the account and the dates stay locked.
    if (t.active() && campo("ORIGEM").asString() == QLatin1String("F") &&
        !campo("DATA_INTEGRACAO").isNull() && !campo("NUMERO_RECNO_DATAFLEX").isNull()) {
        for (QWidget* e : std::initializer_list<QWidget*>{DBEdit2, DBEdit16, DBEdit8, DBEdit6})
            escreve(e, true);
        for (QWidget* b :
             std::initializer_list<QWidget*>{b_cliente, b_representante, b_Especie_Cobranca}) {
            habilita(b, true);
        }
    }
}

// Starts by opening the client, account and bank, then sets what depends on the chosen position.
// It must undo what the previous choice did, because the user can go back and forth between the
// origins.
void TF_Titulo_Receber_Novo_Detalhe::DBRadioGroup1Change() {
    ConfiguraAprovacao();
    const int escolha = DBRadioGroup1->itemIndex();
    const int emitente = int(frame::ConfigValue(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt());
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_cliente, DBEdit3, b_empenho})
        habilita(w, true);
    escreve(DBEdit27, true);
    b_banco->setVisible(true);
    habilita(b_banco, true);
    // Position 2 is 'F', the one origin that shows the document number. It and position 1 open the
    // issuer regardless of the configuration.
    if (escolha == 2) {
        habilita(DBEdit14, true);
        habilita(b_emitente, true);
        LabelDocumento->setVisible(true);
        DBTextDocumento->setVisible(true);
    } else {
        if (escolha == 1) {
            // A forecast starts without a client, so one entered under another origin is cleared.
            // The state is tested first, because the event can also come while the title is just
            // being shown.
            plat::Query& t = titulo();
            if (t.active() && t.editing())
                campo("CODIGO_CLIENTE").clear();
            habilita(DBEdit14, true);
            habilita(b_emitente, true);
        } else {
            habilita(DBEdit14, emitente != 0);
            habilita(b_emitente, emitente != 0);
        }
        LabelDocumento->setVisible(false);
        DBTextDocumento->setVisible(false);
    }
    // The current account belongs to the bank, so its editor and button copy the state the bank
    // editor really has, which in consultation is locked.
    habilita(DBEdit17, DBEdit27->isEnabled());
    escreve(DBEdit17, !DBEdit27->isReadOnly());
    habilita(b_conta_corrente, DBEdit17->isEnabled());
    aplicaModoConsulta();
}

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo() {
    // The order of the list is the order of preference. isVisibleTo is used because during the
    // show the form itself may not be on screen yet, and isVisible would then be false for every
    // editor. If none qualifies, the focus stays where it is.
    for (plat::DBEdit* e :
         {DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit14, DBEdit16, DBEdit3, DBEdit15,
          DBEdit8, DBEdit27, DBEdit17, DBEdit13, DBEdit4, DBEdit5, DBEdit6}) {
        if (e->isEnabled() && e->isVisibleTo(this) && !e->isReadOnly() &&
            e->focusPolicy() != Qt::NoFocus) {
            e->setFocus();
            return;
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AjustaDataEmissao() {
    // The list holds the rule on issue dates, so the detail asks it instead of repeating the
    // conditions.
    escreve(DBDateEdit1, lista().habilitarDataEmissao());
}

void TF_Titulo_Receber_Novo_Detalhe::aplicaModoConsulta() {
    if (!modoConsulta_)
        return;
    // The boleto actions keep their own rules.
    std::vector<std::pair<QWidget*, bool>> boleto;
    // Their states are noted before everything is disabled and put back afterwards, so a boleto
    // can still be viewed in consultation when its own rules allow it.
    for (QWidget* b : std::initializer_list<QWidget*>{btnVisualizaBoleto, btnEnvia, btnNovoBoleto,
                                                      btnComplementar, btnSubstituirBoleto,
                                                      btnVisualizaBoletoSerasa}) {
        boleto.emplace_back(b, b->isEnabled());
    }
    frame::SetControlsEnabled(this, false);
    // Read-only editors look it too.
    for (QWidget* w : findChildren<QWidget*>()) {
        const plat::ControlKind k = plat::kindOf(w);
        if (k == plat::ControlKind::DBEdit || k == plat::ControlKind::DBDateEdit)
            frame::SetEditsWritable(w, false);
    }
    for (const auto& [b, on] : boleto)
        b->setEnabled(on);
    // Without this the user would have no button left to leave the form with.
    B_Sair->setEnabled(true);
    // The menu items are handled apart from the form's controls and would otherwise still offer to
    // insert, save or delete.
    for (plat::MenuItem* m : {Novo1, Grava1, Adiciona1, Modifica1, Exclui1})
        m->setEnabled(false);
}

// Looks up the ledger account behind the given account for the title's company and settles the
// cost object by it. One possible object is filled in and locked. With cost centres but no object
// or several, the user chooses. Without cost centres the object is cleared and locked. For
// example, centre 1 with 1 object fills it in, centre 1 with 3 opens the editor, and centre 0
// empties it.
void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(double codigo_empenho) {
    plat::Query& q = *Q_ContaContabil;
    plat::Query& t = titulo();
    q.close();
    q.paramByName(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(qint64(codigo_empenho));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(campo("CODIGO_EMPRESA").isNull() ? plat::Value()
                                                   : campo("CODIGO_EMPRESA").value());
    q.open();
    // The branches below write to fields of the title, which needs insert or edit state.
    if (!t.editing())
        t.edit();
    // An account not found gives 0 for both numbers and so ends in the last branch, which clears
    // the cost object.
    const qint64 centro =
        q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).asInteger();
    const qint64 objetos =
        q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).asInteger();
    if (centro == 1 && objetos == 1) {
        campo("CODIGO_OBJETO_CUSTO")
            .setValue(q.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).value());
        campo("DESCRICAO_OBJETO_CUSTO")
            .setValue(q.fieldByName(QStringLiteral("DESCRICAO")).value());
        escreve(DBEdit15, false);
        habilita(b_objeto_custo, false);
    } else if (centro != 0) {
        escreve(DBEdit15, true);
        habilita(b_objeto_custo, true);
    } else {
        campo("CODIGO_OBJETO_CUSTO").clear();
        campo("DESCRICAO_OBJETO_CUSTO").clear();
        escreve(DBEdit15, false);
        habilita(b_objeto_custo, false);
    }
}

// Tells whether the title has a collection instruction that changes the field with that code: 'T'
// guards the discount and 'L' the local company. One row is enough, hence the limit. The callers
// negate the answer, so a closed title, which gives false, leaves the editors open.
bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const QString& codigo) {
    if (!titulo().active())
        return false;
    auto q = detalhe_interno::abreCom(
        QStringLiteral("SELECT 1 FROM TALDA_FIN.INSTRUCAO_TITULO IT "
                       "JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC "
                       "ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA "
                       "WHERE IT.SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                       "AND IC.CAMPO_MODIFICACAO = :CAMPO LIMIT 1"),
        [&](plat::Query& c) {
            c.paramByName(QStringLiteral("CHAVE")).setValue(campo("CHAVE").value());
            c.paramByName(QStringLiteral("CAMPO")).setAsString(codigo.toUpper());
        });
    return !q->isEmpty();
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool habilitar) {
    // Both states are set, since other code may have changed either of them alone.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit7, DBDateEdit4}) {
        habilita(w, habilitar);
        escreve(w, habilitar);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool habilitar) {
    habilita(DBEdit11, habilitar);
    escreve(DBEdit11, habilitar);
    habilita(b_Local, habilitar);
}

// A discount date has no meaning without a discount: when the value is null or zero, the date is
// cleared. This happens just while the title is being edited, because a field cannot be written in
// browse state. The date editor ends up read-only in either case.
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto() {
    if (DBEdit7->isEnabled() && titulo().active()) {
        const plat::Field& desconto = campo("DESCONTO");
        const bool preenchido = !desconto.isNull() && desconto.asCurrency() != plat::Currency();
        if (!preenchido && titulo().editing())
            campo("DATA_DESCONTO").clear();
    }
    frame::SetEditsWritable(DBDateEdit4, false);
}

// Opens the queries of a tab when it is chosen, and again at each return to it, so the data is
// that of the current title. The locks after the tab's own part run for every tab, because the
// instructions may have changed in the meantime.
void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change() {
    // The panel of transferred commissions is collapsed first and grows back just when the query
    // finds some.
    Pnl_ComissaoConversao->setMaximumHeight(0);
    auto* comissao = static_cast<QBoxLayout*>(TabSheet8->layout());
    comissao->setStretchFactor(Pnl_ComissaoConversao, 0);
    QWidget* aba = PageControl1->activePage();
    plat::Query& t = titulo();
    if (t.active()) {
        const plat::Value chave = campo("CHAVE").value();
        if (aba == TabConversao) {
            Q_Conversao->close();
            Q_Conversao->paramByName(QStringLiteral("P_SEQUENCIAL_TITULO_ORIGEM")).setValue(chave);
            Q_Conversao->open();
            frame::ClearInList(50);
            // All conversions go into list 50, but Q_Destino receives the last one read. With
            // conversions 7 and 9 the list holds both and Q_Destino is opened on 9. With none, the
            // value stays empty.
            plat::Value ultima;
            for (Q_Conversao->first(); !Q_Conversao->eof(); Q_Conversao->next()) {
                ultima = Q_Conversao->fieldByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).value();
                frame::AddToInList(50, ultima);
            }
            Q_Origem->close();
            Q_Origem->open();
            Q_Destino->close();
            // The type is given explicitly, so the parameter has one even when there is no
            // conversion and its value is empty.
            Q_Destino->paramByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))
                .setDataType(plat::FieldType::Float);
            Q_Destino->paramByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).setValue(ultima);
            Q_Destino->open();
        } else if (aba == TabBoleto) {
            HabilitaBotoesBoleto();
        } else if (aba == TabSerasa) {
            for (plat::Query* q : {Q_OrigemSerasa.get(), Q_BoletoSerasa.get()}) {
                q->close();
                q->paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(chave);
                q->open();
            }
            // Set directly and not through habilita, so the boleto can also be viewed in
            // consultation. aplicaModoConsulta keeps this state.
            btnVisualizaBoletoSerasa->setEnabled(!Q_BoletoSerasa->isEmpty());
        } else if (aba == TabSheet8) {
            plat::Query& c = *Q_Comissao_Transferida;
            c.close();
            c.paramByName(QStringLiteral("P_SEQUENCIAL_TITULO_ORIGEM")).setValue(chave);
            c.open();
            if (!c.isEmpty()) {
                // QWIDGETSIZE_MAX lifts the height limit set above, and the stretch of 1 gives the
                // panel a share of the tab.
                Pnl_ComissaoConversao->setMaximumHeight(QWIDGETSIZE_MAX);
                comissao->setStretchFactor(Pnl_ComissaoConversao, 1);
                QString texto;
                for (c.first(); !c.eof(); c.next()) {
                    // Builds one entry per transferred title, such as "100-1, chave 57", each
                    // ended by a carriage return.
                    texto += c.fieldByName(QStringLiteral("NUMERO_TITULO")).asString() +
                             QStringLiteral(", chave ") +
                             c.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asString() +
                             QLatin1Char('\r');
                }
                lbComissaoConversao->setCaption(texto);
            }
        } else if (aba == TabSheet4) {
            // This box is filled by hand at each visit to the tab; a null in the column leaves it
            // unticked.
            cbRetornadoCarteira->setChecked(campo("RETORNADO_CARTEIRA_COBRANC").asInteger() == 1);
        } else if (aba == TabSheet6) {
            AbreComentarios();
        }
    }
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    RestringeBoletoAutorizado();
    // A title with nothing open and at least one positive net amount in the summary is settled, so
    // today's quotation is set to 0. An open value of 0 with all net amounts at 0 changes nothing.
    if (t.active() && t.editing() && campo("VALOR_ABERTO").asCurrency() == plat::Currency() &&
        Q_Resumo->active() && !Q_Resumo->isEmpty()) {
        const plat::Currency zero;
        const bool liquidado =
            Q_Resumo->fieldByName(QStringLiteral("VALOR_LIQUIDO_N")).asCurrency() > zero ||
            Q_Resumo->fieldByName(QStringLiteral("VALOR_LIQUIDO_E2")).asCurrency() > zero ||
            Q_Resumo->fieldByName(QStringLiteral("VALOR_LIQUIDO_E1")).asCurrency() > zero;
        if (liquidado)
            campo("COTACAO_HOJE").setAsFloat(0);
    }
    // Comes last, because the tab's own part and the locks above may have enabled controls again.
    aplicaModoConsulta();
}

}  // namespace receivables
