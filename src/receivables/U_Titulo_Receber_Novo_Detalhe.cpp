#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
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

std::unique_ptr<plat::Query> consulta(const QString& nome, const QString& texto = {}) {
    auto q = std::make_unique<plat::Query>();
    q->setName(nome);
    q->sql().setText(texto);
    return q;
}

plat::SpeedButton* botaoPesquisa(const char* name, QWidget* parent) {
    auto* b = new plat::SpeedButton(QString::fromLatin1(name), QStringLiteral("..."), parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool preenchido(const plat::Field& f) {
    return !f.isNull() && !f.asString().trimmed().isEmpty();
}

// The configuration switches the show sequence reads, in one row.
struct Configuracao {
    int planoContasUnificado = 0;
    int utilizaEmpresaLocal = 0;
    int codigoCooperativa = 0;
    int controlaLucroPerda = 0;
    QString calculoFaturamento;
    int utilizaEmitenteTitulo = 0;
    int contaCorrenteTituloReceber = 1;
    qint64 moedaNacional = 1;
    int utilizaReplicacaoDados = 0;
};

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

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* lista)
    : forms::TF_DetailGrid2(lista), lista_(lista) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    setCaption(QStringLiteral("Detalhes do Título a Receber"));
    Q_Documento = consulta(
        QStringLiteral("Q_Documento"),
        QStringLiteral("SELECT V.NUMERO_DOCUMENTO FROM TALDA_FIN.V_RELACIONAMENTO_TITULO_RECEB V "
                       "WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                       "ORDER BY V.ID_RELACIONAMENTO_TITULO_RECEB"));
    DS_Documento = std::make_unique<plat::DataSource>(Q_Documento.get());
    Q_Parametros = consulta(QStringLiteral("Q_Parametros"),
                            QStringLiteral("SELECT CODIGO_ESPECIE_COBRANCA, JUROS_MORA, "
                                           "OBRIG_APROV_RECEBER_MANUAIS FROM TALDA_FIN.PARAMETROS "
                                           "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Parametro =
        consulta(QStringLiteral("Q_Parametro"),
                 QStringLiteral(
                     "SELECT * FROM TALDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ContaContabil =
        consulta(QStringLiteral("Q_ContaContabil"), QString::fromUtf8(kSqlContaContabil));
    qryTituloReceberBoleto =
        consulta(QStringLiteral("qryTituloReceberBoleto"), QString::fromUtf8(kSqlBoletos));
    DS_TituloReceberBoleto = std::make_unique<plat::DataSource>(qryTituloReceberBoleto.get());
    Q_ParametrosVenda =
        consulta(QStringLiteral("Q_ParametrosVenda"),
                 QStringLiteral("SELECT CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO, "
                                "CODIGO_INSTRUCAO_CANCELAMENTO FROM TALDA_VEN.PARAMETROS "
                                "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Baixa = consulta(QStringLiteral("Q_Baixa"));
    Q_Bordero = consulta(QStringLiteral("Q_Bordero"));
    Q_Instrucao = consulta(QStringLiteral("Q_Instrucao"));
    Q_Observacao = consulta(QStringLiteral("Q_Observacao"));
    Q_ConfigTalda = consulta(QStringLiteral("Q_ConfigTalda"));
    Q_Resumo = consulta(QStringLiteral("Q_Resumo"));
    Q_Comissao = consulta(QStringLiteral("Q_Comissao"));
    Q_HistCancelamentoBaixa = consulta(QStringLiteral("Q_HistCancelamentoBaixa"));

    criaBarra();
    auto* cabecalho = new plat::Panel(QStringLiteral("pnlCabecalho"), body());
    criaCabecalho(cabecalho);
    bodyLayout()->addWidget(cabecalho);
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    bodyLayout()->addWidget(PageControl1, 1);
    criaDocumento();
    criaAbas();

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

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    // The grid goes before the dataset it shows.
    delete grdBoleto;
    grdBoleto = nullptr;
}

// ------------------------------------------------------------------ building

void TF_Titulo_Receber_Novo_Detalhe::criaBarra() {
    b_parcela =
        ToolBar1->insertButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                               QStringLiteral("Gera as parcelas do Título"), B_Novo);
    B_EnviarAprovacao = ToolBar1->insertButton(
        QStringLiteral("B_EnviarAprovacao"), QStringLiteral("Enviar Aprovação"),
        QStringLiteral("Enviar Título para Aprovação"), B_Novo);
}

void TF_Titulo_Receber_Novo_Detalhe::criaCabecalho(QWidget* parent) {
    plat::DataSource* ds = lista_->DS_Titulo_Receber.get();
    auto* grade = new QGridLayout(parent);
    int linha = 0;
    int coluna = 0;
    // One editor with its caption, look-up button and description; two per line.
    auto item = [&](const QString& titulo, plat::DBEdit*& edit, const char* nomeEdit,
                    const char* campo, plat::SpeedButton** botao, const char* nomeBotao,
                    const char* descricao, plat::Label** rotulo = nullptr) {
        auto* l = new plat::Label(QStringLiteral("Label_") + QString::fromLatin1(nomeEdit), titulo,
                                  parent);
        if (rotulo)
            *rotulo = l;
        edit = new plat::DBEdit(QString::fromLatin1(nomeEdit), parent);
        edit->setDataField(ds, QString::fromLatin1(campo));
        edit->setMaximumWidth(110);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(edit, linha, coluna + 1);
        if (botao) {
            *botao = botaoPesquisa(nomeBotao, parent);
            grade->addWidget(*botao, linha, coluna + 2);
        }
        plat::DBText* t = nullptr;
        if (descricao) {
            t = new plat::DBText(QStringLiteral("DBText_") + QString::fromLatin1(descricao),
                                 parent);
            t->setDataField(ds, QString::fromLatin1(descricao));
            grade->addWidget(t, linha, coluna + 3);
        }
        coluna = coluna == 0 ? 4 : 0;
        if (coluna == 0)
            ++linha;
        return t;
    };
    item(QStringLiteral("Local"), DBEdit11, "DBEdit11", "CODIGO_EMPRESA_LOCAL", &b_Local, "b_Local",
         "RAZAO_SOCIAL_EMPRESA_ORIGEM");
    item(QStringLiteral("Empresa"), DBEdit30, "DBEdit30", "CODIGO_EMPRESA", &b_empresa, "b_empresa",
         "RAZAO_SOCIAL_EMPRESA");
    item(QStringLiteral("Espécie"), DBEdit12, "DBEdit12", "CODIGO_ESPECIE", &B_Especie, "B_Especie",
         "DESCRICAO_ESPECIE_TITULO");
    item(QStringLiteral("Número"), DBEdit1, "DBEdit1", "NUMERO_TITULO", nullptr, nullptr, nullptr);
    {
        auto* l = new plat::Label(QStringLiteral("Label_Chave"), QStringLiteral("Chave"), parent);
        auto* t = new plat::DBText(QStringLiteral("DBText_CHAVE"), parent);
        t->setDataField(ds, QStringLiteral("CHAVE"));
        grade->addWidget(l, linha - 1, 6);
        grade->addWidget(t, linha - 1, 7);
    }
    item(QStringLiteral("Cliente"), DBEdit2, "DBEdit2", "CODIGO_CLIENTE", &b_cliente, "b_cliente",
         "RAZAO_SOCIAL_CLIENTE");
    Label32 = new plat::Label(QStringLiteral("Label32"), QString(), parent);
    grade->addWidget(Label32, linha, 4, 1, 4);
    ++linha;
    coluna = 0;
    item(QStringLiteral("Cedente"), edtCedente, "edtCedente", "CODIGO_CEDENTE", &btnCedente,
         "btnCedente", "RAZAO_SOCIAL_CEDENTE");
    item(QStringLiteral("Emitente"), DBEdit14, "DBEdit14", "CODIGO_CLIENTE_EMITENTE", &b_emitente,
         "b_emitente", "EMITENTE");
    item(QStringLiteral("Agente"), DBEdit16, "DBEdit16", "CODIGO_REPRESENTANTE", &b_representante,
         "b_representante", "RAZAO_SOCIAL_REPRESENTANTE");
    item(QStringLiteral("Empenho"), DBEdit3, "DBEdit3", "CODIGO_EMPENHO", &b_empenho, "b_empenho",
         "DESCRICAO_EMPENHO", &LabelEmpenho);
    DBTextObjetoCusto =
        item(QStringLiteral("Objeto Custo"), DBEdit15, "DBEdit15", "CODIGO_OBJETO_CUSTO",
             &b_objeto_custo, "b_objeto_custo", "DESCRICAO_OBJETO_CUSTO", &LabelObjetoCusto);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelObjetoCusto, DBEdit15, b_objeto_custo,
                                                      DBTextObjetoCusto}) {
        w->setVisible(false);  // shown when the company asks for cost objects
    }
    item(QStringLiteral("Espécie Cobrança"), DBEdit8, "DBEdit8", "ID_ESPECIE_COBRANCA",
         &b_Especie_Cobranca, "b_Especie_Cobranca", "DESCRICAO_ESPECIE_COBRANCA");
    item(QStringLiteral("Banco"), DBEdit27, "DBEdit27", "CODIGO_BANCO", &b_banco, "b_banco",
         "NOME_BANCO");
    DBTextContaCorrente =
        item(QStringLiteral("Conta Corrente"), DBEdit17, "DBEdit17", "NUMERO_CONTA",
             &b_conta_corrente, "b_conta_corrente", "NOME_CONTA_CORRENTE", &LabelConta);
    if (coluna != 0) {
        ++linha;
        coluna = 0;
    }

    DBRadioGroup1 =
        new plat::DBRadioGroup(QStringLiteral("DBRadioGroup1"), QStringLiteral("Origem"), parent);
    grade->addWidget(DBRadioGroup1, linha, 0, 1, 6);
    auto* documento = new QWidget(parent);
    auto* documentoLayout = new QHBoxLayout(documento);
    documentoLayout->setContentsMargins(0, 0, 0, 0);
    LabelDocumento = new plat::Label(QStringLiteral("LabelDocumento"),
                                     QStringLiteral("Documento Origem"), documento);
    DBTextDocumento = new plat::DBText(QStringLiteral("DBTextDocumento"), documento);
    DBTextDocumento->setDataField(DS_Documento.get(), QStringLiteral("NUMERO_DOCUMENTO"));
    documentoLayout->addWidget(LabelDocumento);
    documentoLayout->addWidget(DBTextDocumento);
    LabelDocumento->setVisible(false);
    DBTextDocumento->setVisible(false);
    grade->addWidget(documento, linha, 6, 1, 2);
    ++linha;

    auto* usuarios =
        new plat::GroupBox(QStringLiteral("gbUsuarios"), QStringLiteral("Usuários"), parent);
    auto* usuariosLayout = new QGridLayout(usuarios);
    usuariosLayout->addWidget(new QLabel(QStringLiteral("Criação"), usuarios), 0, 0);
    Label36 = new plat::Label(QStringLiteral("Label36"), QStringLiteral("Aprovação"), usuarios);
    usuariosLayout->addWidget(Label36, 1, 0);
    int u = 0;
    for (const char* campo : {"USUARIO_CRIACAO", "DATA_CRIACAO", "USUARIO_APROVA", "DATA_APROVA"}) {
        auto* t =
            new plat::DBText(QStringLiteral("DBText_") + QString::fromLatin1(campo), usuarios);
        t->setDataField(ds, QString::fromLatin1(campo));
        usuariosLayout->addWidget(t, u / 2, 1 + u % 2);
        ++u;
    }
    grade->addWidget(usuarios, linha, 0, 1, 8);
}

void TF_Titulo_Receber_Novo_Detalhe::criaDocumento() {
    plat::DataSource* ds = lista_->DS_Titulo_Receber.get();
    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Documento"));
    auto* grade = new QGridLayout(TabSheet1);
    int linha = 0;
    auto rotulo = [&](const QString& texto, int l, int c) {
        auto* r = new QLabel(texto, TabSheet1);
        grade->addWidget(r, l, c);
        return r;
    };
    auto data = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBDateEdit(QString::fromLatin1(nome), TabSheet1);
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    auto edit = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), TabSheet1);
        e->setDataField(ds, QString::fromLatin1(campo));
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), TabSheet1);
        t->setDataField(ds, QString::fromLatin1(campo));
        return t;
    };

    LabelEmissao =
        new plat::Label(QStringLiteral("LabelEmissao"), QStringLiteral("Emissão"), TabSheet1);
    grade->addWidget(LabelEmissao, linha, 0);
    DBDateEdit1 = data("DBDateEdit1", "DATA_EMISSAO");
    DBDateEdit1->setEnabled(false);
    grade->addWidget(DBDateEdit1, linha, 1);
    rotulo(QStringLiteral("Vencimento Original"), linha, 2);
    DBDateEdit2 = data("DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
    grade->addWidget(DBDateEdit2, linha, 3);
    rotulo(QStringLiteral("Vencimento"), linha, 4);
    DBDateEdit3 = data("DBDateEdit3", "DATA_VENCIMENTO");
    grade->addWidget(DBDateEdit3, linha, 5);
    ++linha;

    rotulo(QStringLiteral("Moeda"), linha, 0);
    DBEdit13 = edit("DBEdit13", "CODIGO_INDICE");
    grade->addWidget(DBEdit13, linha, 1);
    b_indice = botaoPesquisa("b_indice", TabSheet1);
    grade->addWidget(b_indice, linha, 2);
    grade->addWidget(texto("DBText_DESCRICAO_INDICE", "DESCRICAO_INDICE"), linha, 3);
    LabelCotacaoDia = new plat::Label(QStringLiteral("LabelCotacaoDia"),
                                      QStringLiteral("Cotação Dia"), TabSheet1);
    grade->addWidget(LabelCotacaoDia, linha, 4);
    DBTextCotacaoDia = texto("DBTextCotacaoDia", "COTACAO_DIA");
    grade->addWidget(DBTextCotacaoDia, linha, 5);
    LabelCotacaoDia->setVisible(false);
    DBTextCotacaoDia->setVisible(false);
    ++linha;

    rotulo(QStringLiteral("Valor"), linha, 0);
    DBTextMoeda1 = texto("DBTextMoeda1", "CIFRA_MOEDA_NACIONAL");
    grade->addWidget(DBTextMoeda1, linha, 2);
    DBEdit4 = edit("DBEdit4", "VALOR");
    grade->addWidget(DBEdit4, linha, 1);
    rotulo(QStringLiteral("Valor Atualizado"), linha, 3);
    DBTextMoeda2 = texto("DBTextMoeda2", "CIFRA_MOEDA_NACIONAL");
    grade->addWidget(DBTextMoeda2, linha, 4);
    grade->addWidget(texto("DBText_VALOR_ATUALIZADO", "VALOR_ATUALIZADO"), linha, 5);
    ++linha;

    rotulo(QStringLiteral("Multa"), linha, 0);
    DBEdit5 = edit("DBEdit5", "MULTA");
    grade->addWidget(DBEdit5, linha, 1);
    rotulo(QStringLiteral("Mora Diária"), linha, 2);
    DBEdit6 = edit("DBEdit6", "MORA_DIARIA");
    grade->addWidget(DBEdit6, linha, 3);
    rotulo(QStringLiteral("Cotação Emissão"), linha, 4);
    grade->addWidget(texto("DBText_COTACAO_EMISSAO", "COTACAO_EMISSAO"), linha, 5);
    ++linha;

    rotulo(QStringLiteral("Desconto"), linha, 0);
    DBEdit7 = edit("DBEdit7", "DESCONTO");
    grade->addWidget(DBEdit7, linha, 1);
    rotulo(QStringLiteral("%  até"), linha, 2);
    DBDateEdit4 = data("DBDateEdit4", "DATA_DESCONTO");
    grade->addWidget(DBDateEdit4, linha, 3);
    rotulo(QStringLiteral("Despesas"), linha, 4);
    DBEdit9 = edit("DBEdit9", "DESPESAS");
    grade->addWidget(DBEdit9, linha, 5);
    ++linha;

    rotulo(QStringLiteral("Abatimento"), linha, 0);
    grade->addWidget(texto("DBText_ABATIMENTO", "ABATIMENTO"), linha, 1);
    rotulo(QStringLiteral("Nº Título Banco"), linha, 2);
    DBEdit10 = edit("DBEdit10", "NUMERO_TITULO_BANCO");
    DBEdit10->setEnabled(false);
    grade->addWidget(DBEdit10, linha, 3);
    rotulo(QStringLiteral("Nº Título Banco Correspondente"), linha, 4);
    grade->addWidget(
        texto("DBText_NOSSO_NUMERO_BCOCORRESPONDENTE", "NOSSO_NUMERO_BCOCORRESPONDENTE"), linha, 5);
    ++linha;

    rotulo(QStringLiteral("Nota Saída"), linha, 0);
    grade->addWidget(texto("DBText_NOTA_SAIDA", "NOTA_SAIDA"), linha, 1);
    rotulo(QStringLiteral("Espécie / Série"), linha, 2);
    grade->addWidget(texto("DBText_ESPECIE_NOTA", "ESPECIE_NOTA"), linha, 3);
    grade->addWidget(texto("DBText_SERIE_NOTA", "SERIE_NOTA"), linha, 4);
    rotulo(QStringLiteral("Baixa Perda"), linha, 5);
    grade->addWidget(texto("DBText_DATA_BAIXA_PERDA", "DATA_BAIXA_PERDA"), linha, 6);
    ++linha;

    pnlFechamentoCambio = new plat::Panel(QStringLiteral("pnlFechamentoCambio"), TabSheet1);
    auto* cambio = new QHBoxLayout(pnlFechamentoCambio);
    cambio->addWidget(new QLabel(QStringLiteral("Fechamento Câmbio"), pnlFechamentoCambio));
    DBDateEdit5 = new plat::DBDateEdit(QStringLiteral("DBDateEdit5"), pnlFechamentoCambio);
    DBDateEdit5->setDataField(ds, QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    cambio->addWidget(DBDateEdit5);
    DBEdit18 = new plat::DBEdit(QStringLiteral("DBEdit18"), pnlFechamentoCambio);
    DBEdit18->setDataField(ds, QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    cambio->addWidget(DBEdit18);
    grade->addWidget(pnlFechamentoCambio, linha, 0, 1, 6);
    ++linha;

    rotulo(QStringLiteral("Observação"), linha, 0);
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), TabSheet1);
    DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    DBMemo1->wantReturns = true;
    // At most 1024 characters, as the column of the original screen.
    QObject::connect(DBMemo1, &QPlainTextEdit::textChanged, DBMemo1, [m = DBMemo1] {
        if (m->toPlainText().size() > 1024) {
            QTextCursor c = m->textCursor();
            m->setPlainText(m->toPlainText().left(1024));
            c.movePosition(QTextCursor::End);
            m->setTextCursor(c);
        }
    });
    grade->addWidget(DBMemo1, linha + 1, 0, 1, 7);
}

void TF_Titulo_Receber_Novo_Detalhe::criaAbas() {
    TabSheet5 = PageControl1->addPage(QStringLiteral("TabSheet5"), QStringLiteral("Instruções"));
    TabBoleto = PageControl1->addPage(QStringLiteral("TabBoleto"), QStringLiteral("Boleto"));
    auto* boleto = new QVBoxLayout(TabBoleto);
    grdBoleto = new plat::DBGrid(QStringLiteral("grdBoleto"), TabBoleto);
    grdBoleto->setColumns(
        {plat::GridColumn(QStringLiteral("DESCRICAO_ORIGEM"), QStringLiteral("Origem")),
         plat::GridColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Criação"), 120),
         plat::GridColumn(QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário")),
         plat::GridColumn(QStringLiteral("VALOR_BOLETO"), QStringLiteral("Valor Boleto")),
         plat::GridColumn(QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Justificativa"), 300)});
    grdBoleto->setDataSource(DS_TituloReceberBoleto.get());
    grdBoleto->setReadOnly(true);
    boleto->addWidget(grdBoleto, 1);
    pnlBoletoBotao = new plat::Panel(QStringLiteral("pnlBoletoBotao"), TabBoleto);
    auto* botoes = new QHBoxLayout(pnlBoletoBotao);
    auto botao = [&](const char* nome, const char* texto) {
        auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto),
                                        pnlBoletoBotao);
        botoes->addWidget(b);
        return b;
    };
    btnVisualizaBoleto = botao("btnVisualizaBoleto", "Visualiza");
    btnEnvia = botao("btnEnvia", "Envia");
    btnNovoBoleto = botao("btnNovoBoleto", "Atualizar");
    btnComplementar = botao("btnComplementar", "Complementar");
    btnSubstituirBoleto = botao("btnSubstituirBoleto", "Substituir");
    botoes->addStretch(1);
    boleto->addWidget(pnlBoletoBotao);

    TabSheet4 = PageControl1->addPage(QStringLiteral("TabSheet4"), QStringLiteral("Negociação"));
    TabSheet2 =
        PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Histórico Recebimento"));
    TabConversao =
        PageControl1->addPage(QStringLiteral("TabConversao"), QStringLiteral("Conversão"));
    TabSerasa = PageControl1->addPage(QStringLiteral("TabSerasa"), QStringLiteral("Serasa/PEFIN"));
    auto* serasa = new QHBoxLayout(TabSerasa);
    btnVisualizaBoletoSerasa = new plat::SpeedButton(QStringLiteral("btnVisualizaBoletoSerasa"),
                                                     QStringLiteral("Visualiza"), TabSerasa);
    serasa->addWidget(btnVisualizaBoletoSerasa);
    serasa->addStretch(1);
    TabSheet7 =
        PageControl1->addPage(QStringLiteral("TabSheet7"), QStringLiteral("Lucros e Perdas"));
    TabSheet3 = PageControl1->addPage(QStringLiteral("TabSheet3"), QStringLiteral("Observações"));
    TabSheet6 = PageControl1->addPage(QStringLiteral("TabSheet6"), QStringLiteral("Comentários"));
    TabSheet8 = PageControl1->addPage(QStringLiteral("TabSheet8"), QStringLiteral("Comissão"));
    auto* comissao = new QVBoxLayout(TabSheet8);
    pnlTransferenciaComissao =
        new plat::Panel(QStringLiteral("pnlTransferenciaComissao"), TabSheet8);
    comissao->addWidget(pnlTransferenciaComissao);
    comissao->addStretch(1);
    TabSheet9 = PageControl1->addPage(QStringLiteral("TabSheet9"),
                                      QStringLiteral("Hist. Cancelamento Baixa"));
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
    for (plat::SpeedButton* b : {b_parcela,
                                 B_EnviarAprovacao,
                                 b_Local,
                                 b_empresa,
                                 B_Especie,
                                 b_cliente,
                                 btnCedente,
                                 b_emitente,
                                 b_representante,
                                 b_empenho,
                                 b_objeto_custo,
                                 b_Especie_Cobranca,
                                 b_banco,
                                 b_conta_corrente,
                                 b_indice,
                                 btnVisualizaBoleto,
                                 btnEnvia,
                                 btnNovoBoleto,
                                 btnComplementar,
                                 btnSubstituirBoleto,
                                 btnVisualizaBoletoSerasa}) {
        b->onClick = [this](QWidget&) { naoDisponivel(); };
    }
    btnVisualizaBoleto->onClick = [this](QWidget&) { btnVisualizaBoletoClick(); };
}

// ------------------------------------------------------------------ life

void TF_Titulo_Receber_Novo_Detalhe::FormCreate() {
    forms::TF_DetailGrid2::FormCreate();
    F_Titulo_Receber_Novo_Detalhe_Instrucao =
        plat::Form::create<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this);
    F_GerarParcelasContasReceber = plat::Form::create<TF_GerarParcelasContasReceber>(this);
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
    if (F_Titulo_Receber_Novo_Detalhe_Instrucao &&
        F_Titulo_Receber_Novo_Detalhe_Instrucao->parent() == this) {
        F_Titulo_Receber_Novo_Detalhe_Instrucao->release();
    }
    if (F_GerarParcelasContasReceber && F_GerarParcelasContasReceber->parent() == this)
        F_GerarParcelasContasReceber->release();
    if (F_Acompanhamento_Titulo_Receber && F_Acompanhamento_Titulo_Receber->parent() == this)
        F_Acompanhamento_Titulo_Receber->release();
    forms::TF_DetailGrid2::FormDestroy();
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
            p.setDataType(f->dataType() == plat::FieldType::Memo ? plat::FieldType::String
                                                                 : f->dataType());
            p.setValue(f->isNull() ? plat::Value() : f->value());
        }
    }
    q.open();
}

// The show sequence: what the title shows and which editors may be used.
void TF_Titulo_Receber_Novo_Detalhe::FormShow() {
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
    const bool semEspecieCobranca =
        Q_Parametros->isEmpty() ||
        Q_Parametros->fieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).asInteger() == 0;
    LabelEmissao->setCaption(semEspecieCobranca ? QStringLiteral("Movimento")
                                                : QStringLiteral("Emissão"));

    FirstTabField = DBEdit11;
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        forms::TF_DetailGrid2::FormShow();
    MainTable = &t;
    if (!t.active())
        return;
    const bool inserindo = t.state() == plat::DataSet::State::Insert;

    if (!inserindo && plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
    Panel8->setVisible(!campo("SEQ_CONTA_CORRESPONDENTE").isNull());

    abreConsulta(*Q_Baixa);
    abreConsulta(*Q_Bordero);
    TabSheet4->setTabVisible(Q_Bordero->active() && !Q_Bordero->isEmpty());
    abreConsulta(*Q_Instrucao);
    abreConsulta(*Q_Observacao);
    TabSheet3->setTabVisible(cfg.codigoCooperativa > 0);
    abreConsulta(*Q_ConfigTalda);
    abreConsulta(*Q_Resumo);

    const plat::Value cnpj =
        campo("CODIGO_CLIENTE").isNull()
            ? plat::Value()
            : frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CGC"),
                                 QStringLiteral("CODIGO_CLIENTE"), QString(),
                                 campo("CODIGO_CLIENTE").value());
    Label32->setCaption(cnpj.toString());

    PageControl1->setActivePage(TabSheet1);
    if (preenchido(campo("CODIGO_EMPENHO")))
        DBEdit3Exit();
    DBEdit27Enter();
    DBEdit27Exit();
    DBEdit30Exit();

    TabSheet7->setTabVisible(cfg.controlaLucroPerda == 1);
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();

    aplicaLayout();

    const QString origem = campo("ORIGEM").asString();
    if (origem == QLatin1String("D") && !campo("ID_ESPECIE_COBRANCA").isNull()) {
        const QString tipo =
            frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"),
                               QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                               campo("ID_ESPECIE_COBRANCA").value())
                .toString();
        const bool cobranca = tipo == QLatin1String("CO") && campo("BANCO_CORRESPONDENTE").isNull();
        if (cobranca)
            frame::SetEditsWritable(DBEdit27, false);
        habilita(DBEdit27, !cobranca);
        habilita(b_banco, !cobranca);
    }

    gerou_parcela = 0;
    gerou_abatimento_integral = 0;

    if ((cfg.calculoFaturamento == QLatin1String("METODO_C") &&
         preenchido(campo("NUMERO_RECNO_DATAFLEX"))) ||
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
    const bool outraMoeda = !indice.isNull() && indice.asInteger() != cfg.moedaNacional;
    LabelCotacaoDia->setVisible(outraMoeda);
    DBTextCotacaoDia->setVisible(outraMoeda);
    if (b_indice->isEnabled()) {
        const bool baixado = Q_Baixa->active() && !Q_Baixa->isEmpty();
        escreve(DBEdit13, !baixado);
        habilita(DBEdit13, !baixado);
        habilita(b_indice, !baixado);
    }
    ConfiguraPaineisMoeda(outraMoeda);

    DBEdit30Exit();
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
    if (F_Acompanhamento_Titulo_Receber && F_Acompanhamento_Titulo_Receber->parent() == this)
        F_Acompanhamento_Titulo_Receber->release();
    F_Acompanhamento_Titulo_Receber = plat::Form::create<TF_Acompanhamento_Titulo_Receber>(this);

    if (campo("SEQUENCIAL_ROMANEIO").asFloat() != 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBRadioGroup1, DBEdit2, b_cliente,
                                                          DBEdit11, b_Local, DBEdit30, b_empresa}) {
            w->setEnabled(false);
        }
    }
    AjustaDataEmissao();
    ConfiguraAprovacao();
    if (campo("MANUAL").asInteger() == 1 && origem == QLatin1String("D") &&
        campo("SITUACAO_APROVACAO").asString() != QLatin1String("P")) {
        LiberaEdicao(false);
    } else {
        RestringeBoletoAutorizado();
    }
    pnlTransferenciaComissao->setMaximumHeight(0);
    aplicaModoConsulta();
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate() {
    forms::TF_DetailGrid2::FormActivate();
}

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
    Label32->setCaption(QString());
    habilita(b_parcela, true);
    mora = 0;
    multa = 0;
    escreve(DBEdit30, true);
    habilita(b_empresa, true);
    lista().id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick() {
    if (modoConsulta_)
        return;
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
            if (t.active() && !t.editing())
                t.edit();
            throw;
        }
        t.commitUpdates();
        closeForm();
    } else {
        if (Q_Observacao->active())
            Q_Observacao->commitUpdates();
        forms::TF_DetailGrid2::B_GravaClick();
    }
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick() {
    closeForm();
}

// ------------------------------------------------------------------ layouts

void TF_Titulo_Receber_Novo_Detalhe::escreve(QWidget* edit, bool writable) {
    frame::SetEditsWritable(edit, writable && !modoConsulta_);
}

void TF_Titulo_Receber_Novo_Detalhe::habilita(QWidget* control, bool on) {
    control->setEnabled(on && !modoConsulta_);
}

QAbstractButton* TF_Titulo_Receber_Novo_Detalhe::botaoOrigem(int i) const {
    return DBRadioGroup1->findChild<QAbstractButton*>(QStringLiteral("DBRadioGroup1_%1").arg(i));
}

bool TF_Titulo_Receber_Novo_Detalhe::usuarioAlteraTitulo() {
    return frame::LookupValue(QStringLiteral("TALDA_RH.FUNCIONARIO"),
                              QStringLiteral("ALTERAR_TITULO"), QStringLiteral("USERNAME"),
                              QString(), plat::Value(frame::CurrentDbUser().trimmed()))
               .toString() == QLatin1String("1");
}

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
    escreve(DBEdit2, clienteLivre);
    habilita(b_cliente, clienteLivre);
    for (QWidget* b : std::initializer_list<QWidget*>{
             B_Especie, b_Especie_Cobranca, b_representante, b_empenho, b_indice, b_objeto_custo}) {
        habilita(b, true);
    }
}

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
    for (QWidget* e :
         std::initializer_list<QWidget*>{DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15})
        escreve(e, false);
    for (QWidget* b :
         std::initializer_list<QWidget*>{b_representante, b_cliente, b_empenho, b_objeto_custo}) {
        habilita(b, false);
    }
    escreve(DBEdit27, true);
    habilita(DBEdit13, false);
    for (QWidget* d : std::initializer_list<QWidget*>{DBDateEdit1, DBDateEdit2, DBDateEdit3})
        escreve(d, false);
    escreve(DBEdit4, false);
    const bool semEspecieCobranca =
        !Q_Parametros->active() || Q_Parametros->isEmpty() ||
        Q_Parametros->fieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).asInteger() == 0;
    if (semEspecieCobranca) {
        escreve(DBEdit6, false);
        escreve(DBEdit8, false);
    }
    plat::Query& t = titulo();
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

void TF_Titulo_Receber_Novo_Detalhe::DBRadioGroup1Change() {
    ConfiguraAprovacao();
    const int escolha = DBRadioGroup1->itemIndex();
    const int emitente = int(frame::ConfigValue(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt());
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_cliente, DBEdit3, b_empenho})
        habilita(w, true);
    escreve(DBEdit27, true);
    b_banco->setVisible(true);
    habilita(b_banco, true);
    if (escolha == 2) {
        habilita(DBEdit14, true);
        habilita(b_emitente, true);
        LabelDocumento->setVisible(true);
        DBTextDocumento->setVisible(true);
    } else {
        if (escolha == 1) {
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
    habilita(DBEdit17, DBEdit27->isEnabled());
    escreve(DBEdit17, !DBEdit27->isReadOnly());
    habilita(b_conta_corrente, DBEdit17->isEnabled());
    aplicaModoConsulta();
}

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo() {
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
    escreve(DBDateEdit1, lista().habilitarDataEmissao());
}

void TF_Titulo_Receber_Novo_Detalhe::aplicaModoConsulta() {
    if (!modoConsulta_)
        return;
    // The boleto actions keep their own rules.
    std::vector<std::pair<QWidget*, bool>> boleto;
    for (QWidget* b : std::initializer_list<QWidget*>{btnVisualizaBoleto, btnEnvia, btnNovoBoleto,
                                                      btnComplementar, btnSubstituirBoleto,
                                                      btnVisualizaBoletoSerasa}) {
        boleto.emplace_back(b, b->isEnabled());
    }
    frame::SetControlsEnabled(this, false);
    for (const auto& [b, on] : boleto)
        b->setEnabled(on);
    B_Sair->setEnabled(true);
    for (plat::MenuItem* m : {Novo1, Grava1, Adiciona1, Modifica1, Exclui1})
        m->setEnabled(false);
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(double codigo_empenho) {
    plat::Query& q = *Q_ContaContabil;
    plat::Query& t = titulo();
    q.close();
    q.paramByName(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(qint64(codigo_empenho));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(campo("CODIGO_EMPRESA").isNull() ? plat::Value()
                                                   : campo("CODIGO_EMPRESA").value());
    q.open();
    if (!t.editing())
        t.edit();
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

// ------------------------------------------------------------------ rules
// The header fields' look-ups and checks, the discount and local-company
// rules, the approval button and the tabs' rules keep the title as it is
// until they are built.

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit() {}
void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit() {}
void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit() {}
void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter() {}
void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit() {}
void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {}
bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const QString&) {
    return false;
}
void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool) {}
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto() {}
void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool) {}
void TF_Titulo_Receber_Novo_Detalhe::ConfiguraPaineisMoeda(bool) {}
void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao() {}
void TF_Titulo_Receber_Novo_Detalhe::RestringeBoletoAutorizado() {}
void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() {}

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change() {
    aplicaModoConsulta();
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick() {
    if (!btnVisualizaBoleto->isEnabled())
        return;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (qryTituloReceberBoleto->isEmpty()) {
        if (plat::messageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"),
                             plat::MsgType::Warning, plat::Btn::YesNo) == plat::mrYes)
            btnNovoBoleto->click();
        return;
    }
    auto* servico = plat::Form::create<boleto::TF_eDocImpressaoBoleto>(this);
    try {
        servico->ImpressaoBoletoPelaTelaTituloReceber = false;
        servico->Empresa = campo("CODIGO_EMPRESA").asFloat();
        servico->ImprimeBoletoGerado(campo("CHAVE").asFloat(), true);
    } catch (...) {
        servico->release();
        throw;
    }
    servico->release();
}

void TF_Titulo_Receber_Novo_Detalhe::naoDisponivel() {
    plat::messageDlg(QStringLiteral("Esta ação ainda não está disponível nesta versão."),
                     plat::MsgType::Information, plat::Btn::Ok);
}

}  // namespace receivables
