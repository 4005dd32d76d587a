#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QAbstractButton>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_Notify.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "receivables/TituloReceberHistoricoSql.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "ui/Clock.h"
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
    Q_Cotacao = consulta(QStringLiteral("Q_Cotacao"), sql::cotacao());
    Q_Cotacao->afterOpen = [](plat::DataSet& d) {
        for (int i = 0; i < d.fieldCount(); ++i)
            d.field(i).setDisplayFormat(QStringLiteral(",0.00"));
    };
    Q_IndiceLucroPerda = consulta(
        QStringLiteral("Q_IndiceLucroPerda"),
        QStringLiteral("SELECT CODIGO_INDICE, DESCRICAO FROM TALDA_FIN.INDICE ORDER BY DESCRICAO"));
    DS_IndiceLucroPerda = std::make_unique<plat::DataSource>(Q_IndiceLucroPerda.get());
    Q_Comissao = consulta(QStringLiteral("Q_Comissao"));
    Q_HistCancelamentoBaixa = consulta(QStringLiteral("Q_HistCancelamentoBaixa"));
    criaConsultasBoleto();
    criaConsultasNotas();

    criaBarra();
    auto* cabecalho = new plat::Panel(QStringLiteral("pnlCabecalho"), body());
    criaCabecalho(cabecalho);
    bodyLayout()->addWidget(cabecalho);
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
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
    criaLucroPerda();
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
    b_parcela->onClick = [this](QWidget&) { b_parcelaClick(); };
    B_EnviarAprovacao->onClick = [this](QWidget&) { B_EnviarAprovacaoClick(); };
    ligaBotoesBoleto();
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
    abreResumo();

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
    if (cfg.controlaLucroPerda == 1 && !Q_IndiceLucroPerda->active())
        Q_IndiceLucroPerda->open();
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
    // Read-only editors look it too.
    for (QWidget* w : findChildren<QWidget*>()) {
        const plat::ControlKind k = plat::kindOf(w);
        if (k == plat::ControlKind::DBEdit || k == plat::ControlKind::DBDateEdit)
            frame::SetEditsWritable(w, false);
    }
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

// ------------------------------------------------------------------ history tabs

namespace {

const QString kMoeda = QStringLiteral(",0.00");
const QString kValor = QStringLiteral("##,###,##0.00");

plat::DBGrid* grade(const char* nome, QWidget* parent, plat::DataSource* ds,
                    std::vector<plat::GridColumn> colunas) {
    auto* g = new plat::DBGrid(QString::fromLatin1(nome), parent);
    g->setColumns(std::move(colunas));
    g->setDataSource(ds);
    g->setReadOnly(true);
    return g;
}

plat::GridColumn coluna(const char* campo, const char* titulo, int largura = 80) {
    return plat::GridColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
}

void formata(plat::Query& q, std::initializer_list<const char*> campos, const QString& formato) {
    for (const char* c : campos) {
        if (plat::Field* f = q.findField(QString::fromLatin1(c)))
            f->setDisplayFormat(formato);
    }
}

// A statement run once with the values the binder gives it.
std::unique_ptr<plat::Query> abreCom(const QString& texto,
                                     const std::function<void(plat::Query&)>& binder) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(texto);
    binder(*q);
    q->open();
    return q;
}

std::unique_ptr<plat::Query> novaConsulta(const char* nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(QString::fromLatin1(nome));
    q->sql().setText(texto);
    return q;
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::criaHistorico() {
    Q_Baixa->sql().setText(sql::baixa());
    Q_Baixa->afterOpen = [](plat::DataSet& d) {
        formata(static_cast<plat::Query&>(d),
                {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_COTACAO"}, kValor);
    };
    DSQ_Baixa = std::make_unique<plat::DataSource>(Q_Baixa.get());
    Q_ConfigTalda->sql().setText(sql::configTalda());
    Q_Resumo->sql().setText(sql::resumo());
    Q_Resumo->afterOpen = [](plat::DataSet& d) {
        formata(static_cast<plat::Query&>(d),
                {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"},
                kMoeda);
    };
    DS_Resumo = std::make_unique<plat::DataSource>(Q_Resumo.get());
    Q_Bordero->sql().setText(sql::bordero());
    Q_Bordero->afterOpen = [this](plat::DataSet&) { Q_BorderoAfterOpen(); };
    DS_Bordero = std::make_unique<plat::DataSource>(Q_Bordero.get());
    Q_Conversao = novaConsulta("Q_Conversao", sql::conversao());
    Q_Origem = novaConsulta("Q_Origem", sql::origem());
    DS_Origem = std::make_unique<plat::DataSource>(Q_Origem.get());
    Q_Destino = novaConsulta("Q_Destino", sql::destino());
    DS_Destino = std::make_unique<plat::DataSource>(Q_Destino.get());
    Q_OrigemSerasa = novaConsulta("Q_OrigemSerasa", sql::origemSerasa());
    DS_OrigemSerasa = std::make_unique<plat::DataSource>(Q_OrigemSerasa.get());
    Q_BoletoSerasa = novaConsulta("Q_BoletoSerasa", sql::boletoSerasa());
    Upd_BoletoSerasa = std::make_unique<plat::UpdateSql>();
    Upd_BoletoSerasa->modifySql().setText(sql::boletoSerasaModifica());
    Q_BoletoSerasa->setCachedUpdates(true);
    Q_BoletoSerasa->setUpdateObject(Upd_BoletoSerasa.get());
    DS_BoletoSerasa = std::make_unique<plat::DataSource>(Q_BoletoSerasa.get());
    for (plat::Query* q : {Q_Origem.get(), Q_Destino.get(), Q_OrigemSerasa.get()})
        q->afterOpen = [](plat::DataSet& d) {
            formata(static_cast<plat::Query&>(d), {"VALOR"}, kMoeda);
        };
    Q_BoletoSerasa->afterOpen = [](plat::DataSet& d) {
        formata(static_cast<plat::Query&>(d), {"VALOR_BOLETO"}, kMoeda);
    };
    // The commission and the cancelled write-offs get their statements when a
    // title is shown: opened beside the list's own query they would make it
    // fetch every row at once.
    Q_Comissao->afterOpen = [](plat::DataSet& d) {
        formata(static_cast<plat::Query&>(d), {"VALOR_BASE", "VALOR_COMISSAO"}, kMoeda);
    };
    DS_Comissao = std::make_unique<plat::DataSource>(Q_Comissao.get());
    Q_Comissao_Transferida = novaConsulta("Q_Comissao_Transferida", sql::comissaoTransferida());
    Q_HistCancelamentoBaixa->afterOpen = [](plat::DataSet& d) {
        formata(static_cast<plat::Query&>(d), {"VALOR"}, kMoeda);
    };
    DS_HistCancelamentoBaixa = std::make_unique<plat::DataSource>(Q_HistCancelamentoBaixa.get());

    // "Histórico Recebimento": the settlements and the summary by currency.
    auto* historico = new QVBoxLayout(TabSheet2);
    DBGrid1 = grade("DBGrid1", TabSheet2, DSQ_Baixa.get(),
                    {coluna("DATA", "Recebimento"),
                     coluna("DATA_LIQUIDACAO", "Crédito Conta"),
                     coluna("TIPO_BAIXA", "Tipo Baixa", 60),
                     coluna("DESCRICAO_BAIXA", "Descrição", 140),
                     coluna("ESPECIE", "Espécie", 50),
                     coluna("DOCUMENTO", "Documento"),
                     coluna("BANCO", "Banco", 50),
                     coluna("AGENCIA", "Agência", 60),
                     coluna("CONTA", "Conta"),
                     coluna("SITUACAO", "Situação", 130),
                     coluna("ID_TRANSACAO_LIQUIDACAO", "Código Transação"),
                     coluna("CIFRA", "Moeda", 50),
                     coluna("VALOR", "Valor"),
                     coluna("ACRESCIMOS", "Acréscimos"),
                     coluna("DESCONTOS", "Descontos"),
                     coluna("VALOR_LIQUIDO", "Valor Líquido"),
                     coluna("VALOR_COTACAO", "Cotação"),
                     coluna("USUARIO", "Usuário"),
                     coluna("DATA_CRIACAO", "Data Criação", 120),
                     coluna("NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção"),
                     coluna("DATA_PAGAMENTO", "Data Pagto"),
                     coluna("NUMERO_FATURA", "Fatura"),
                     coluna("OBSERVACAO", "Observação", 240)});
    DBGrid1->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };
    historico->addWidget(DBGrid1, 1);
    Panel4 = new plat::Panel(QStringLiteral("Panel4"), TabSheet2);
    criaResumo(Panel4);
    historico->addWidget(Panel4);

    // "Negociação": the bordereau.
    auto* negociacao = new QGridLayout(TabSheet4);
    plat::DataSource* b = DS_Bordero.get();
    int linha = 0;
    auto campoBordero = [&](QWidget* pai, QGridLayout* g, const char* rotulo, const char* nome,
                            int col = 0) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, col);
        auto* t =
            new plat::DBText(QStringLiteral("DBText_Bordero_") + QString::fromLatin1(nome), pai);
        t->setDataField(b, QString::fromLatin1(nome));
        g->addWidget(t, linha, col + 1);
    };
    campoBordero(TabSheet4, negociacao, "Borderô", "SEQUENCIAL_BORDERO");
    campoBordero(TabSheet4, negociacao, "Data", "DATA", 2);
    ++linha;
    campoBordero(TabSheet4, negociacao, "Carteira", "CARTEIRA");
    campoBordero(TabSheet4, negociacao, "Quantidade Títulos", "QTD_TITULOS", 2);
    ++linha;
    cbRetornadoCarteira = new plat::CheckBox(
        QStringLiteral("cbRetornadoCarteira"),
        QStringLiteral("Título retornado para a Carteira de Cobrança"), TabSheet4);
    cbRetornadoCarteira->setAttribute(Qt::WA_TransparentForMouseEvents);
    cbRetornadoCarteira->setFocusPolicy(Qt::NoFocus);
    negociacao->addWidget(cbRetornadoCarteira, linha++, 0, 1, 4);
    cxRB_Factoring = new plat::RadioButton(QStringLiteral("cxRB_Factoring"),
                                           QStringLiteral("Factoring"), TabSheet4);
    cxRB_Banco =
        new plat::RadioButton(QStringLiteral("cxRB_Banco"), QStringLiteral("Banco"), TabSheet4);
    for (plat::RadioButton* r : {cxRB_Factoring, cxRB_Banco}) {
        // The user reads them; only the bordereau sets them.
        r->setAutoExclusive(false);
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        r->setFocusPolicy(Qt::NoFocus);
    }
    auto* factoring = new QWidget(TabSheet4);
    auto* gf = new QGridLayout(factoring);
    gf->addWidget(cxRB_Factoring, 0, 0, 1, 2);
    linha = 1;
    campoBordero(factoring, gf, "Factoring", "FACTORING");
    ++linha;
    campoBordero(factoring, gf, "Taxa", "TAXA");
    ++linha;
    campoBordero(factoring, gf, "Custo Registro", "CUSTO_REGISTRO");
    auto* banco = new QWidget(TabSheet4);
    auto* gb = new QGridLayout(banco);
    gb->addWidget(cxRB_Banco, 0, 0, 1, 2);
    linha = 1;
    for (const auto& [rotulo, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Banco", "NOME_BANCO"},
             {"Conta Corrente", "CONTA_CORRENTE"},
             {"Produto Financeiro", "PRODUTO_FINANCEIRO"},
             {"Valor Bruto", "VALOR_BRUTO"},
             {"Taxa", "VALOR_TAXA_BANCO"},
             {"Juros", "VALOR_JUROS"},
             {"Tarifa", "VALOR_TARIFA"},
             {"Recompra", "RECOMPRA"},
             {"Outras Taxas", "OUTRAS_TAXAS"},
             {"Valor Líquido", "VALOR_LIQUIDO"}}) {
        campoBordero(banco, gb, rotulo, nome);
        ++linha;
    }
    negociacao->addWidget(factoring, 3, 0, 1, 2, Qt::AlignTop);
    negociacao->addWidget(banco, 3, 2, 1, 2, Qt::AlignTop);
    negociacao->setRowStretch(4, 1);

    // "Conversão": the origins of every conversion, the destinations of the last.
    auto* conversao = new QVBoxLayout(TabConversao);
    conversao->addWidget(new QLabel(QStringLiteral("Origem"), TabConversao));
    grdOrigem =
        grade("grdOrigem", TabConversao, DS_Origem.get(),
              {coluna("CODIGO_EMPRESA", "Empresa", 60), coluna("CHAVE", "Chave"),
               coluna("DESCRICAO_INDICE", "Índice", 100), coluna("CODIGO_ESPECIE", "Espécie", 60),
               coluna("NUMERO_TITULO", "Número Título", 120),
               coluna("DATA_VENCIMENTO", "Vencimento"), coluna("VALOR", "Valor", 100)});
    conversao->addWidget(grdOrigem, 1);
    conversao->addWidget(new QLabel(QStringLiteral("Destino"), TabConversao));
    grdDestino = grade(
        "grdDestino", TabConversao, DS_Destino.get(),
        {coluna("CODIGO_EMPRESA_LOCAL", "Local", 60), coluna("CODIGO_EMPRESA", "Empresa", 60),
         coluna("CHAVE", "Chave"), coluna("DESCRICAO_INDICE", "Índice", 100),
         coluna("CODIGO_ESPECIE", "Espécie", 60), coluna("NUMERO_TITULO", "Número Título", 120),
         coluna("DATA_VENCIMENTO", "Vencimento"), coluna("VALOR", "Valor", 100)});
    conversao->addWidget(grdDestino, 1);

    // "Serasa/PEFIN": the titles of the notice item and its boleto.
    auto* serasa = static_cast<QBoxLayout*>(TabSerasa->layout());
    auto* grades = new QVBoxLayout;
    grades->addWidget(new QLabel(QStringLiteral("Origem"), TabSerasa));
    grdOrigemSerasa =
        grade("grdOrigemSerasa", TabSerasa, DS_OrigemSerasa.get(),
              {coluna("CODIGO_EMPRESA", "Empresa", 60), coluna("CHAVE", "Chave"),
               coluna("DESCRICAO_INDICE", "Índice", 100), coluna("CODIGO_ESPECIE", "Espécie", 60),
               coluna("NUMERO_TITULO", "Número Título", 120),
               coluna("DATA_VENCIMENTO", "Vencimento"), coluna("VALOR", "Valor", 100)});
    grades->addWidget(grdOrigemSerasa, 1);
    grades->addWidget(new QLabel(QStringLiteral("Boleto Destino"), TabSerasa));
    grdBoletoSerasa = grade(
        "grdBoletoSerasa", TabSerasa, DS_BoletoSerasa.get(),
        {coluna("CODIGO_EMPRESA", "Empresa", 60), coluna("NUMERO_TITULO", "Número Título", 120),
         coluna("NUMERO_TITULO_BANCO", "Número Título Banco", 130),
         coluna("DATA_EMISSAO", "Emissão"), coluna("DATA_VENCIMENTO", "Vencimento"),
         coluna("VALOR_BOLETO", "Valor", 100)});
    grades->addWidget(grdBoletoSerasa, 1);
    serasa->insertLayout(0, grades, 1);

    // "Comissão": the agents' entries and the titles the commission moved to.
    auto* comissao = static_cast<QBoxLayout*>(TabSheet8->layout());
    Grd_Comissao = grade("Grd_Comissao", TabSheet8, DS_Comissao.get(),
                         {coluna("ID_CONTA_CORRENTE_AGENTE", "Conta Corrente Agente"),
                          coluna("CODIGO_EMPRESA", "Empresa", 60),
                          coluna("DATA_CRIACAO", "Criação"),
                          coluna("DATA_LIBERACAO", "Liberação"),
                          coluna("STATUS", "Status"),
                          coluna("CODIGO_REPRESENTANTE", "Agente", 60),
                          coluna("RAZAO_SOCIAL", "Razão Social", 180),
                          coluna("CODIGO_ESPECIE_COMISSAO", "Cód. Especie Comissão"),
                          coluna("DESCRICAO_ESPECIE_COMISSAO", "Descrição Espec. Comissão", 140),
                          coluna("DOCUMENTO", "Documento"),
                          coluna("VALOR_BASE", "Valor Base"),
                          coluna("ALIQUOTA", "Aliquota", 60),
                          coluna("VALOR_COMISSAO", "Comissão"),
                          coluna("TIPO_COMISSAO", "Tipo Comissão", 60),
                          coluna("DESCRICAO_TIPO_COMISSAO", "Descrição Tipo Comissão", 140),
                          coluna("OPERACAO", "Operação", 60),
                          coluna("PEDIDO", "Pedido"),
                          coluna("CODIGO_INSTRUCAO", "Cód. Instrução", 60),
                          coluna("DESCRICAO_INSTRUCAO", "Descrição Instrução", 140),
                          coluna("SEQUENCIAL_TITULO_PAGAR", "Titulo Pagar"),
                          coluna("EMISSAO_TITULO_PAGAR", "Emissão Titulo Pagar"),
                          coluna("VENCIMENTO_TITULO_PAGAR", "Vencimento Titulo Pagar")});
    comissao->insertWidget(0, Grd_Comissao, 1);
    Pnl_ComissaoConversao = pnlTransferenciaComissao;
    Pnl_ComissaoConversao->setObjectName(QStringLiteral("Pnl_ComissaoConversao"));
    auto* transferida = new QVBoxLayout(Pnl_ComissaoConversao);
    transferida->addWidget(new QLabel(QStringLiteral("Comissão transferida para o(s) Título(s)"),
                                      Pnl_ComissaoConversao));
    lbComissaoConversao =
        new plat::Label(QStringLiteral("lbComissaoConversao"), QString(), Pnl_ComissaoConversao);
    transferida->addWidget(lbComissaoConversao, 1);

    // "Hist. Cancelamento Baixa".
    auto* cancelamento = new QVBoxLayout(TabSheet9);
    plat::GridColumn titulo = coluna("SEQUENCIAL_TITULO_RECEBER", "Título");
    titulo.visible = false;
    Grd_HistCancelamentoBaixa = grade(
        "Grd_HistCancelamentoBaixa", TabSheet9, DS_HistCancelamentoBaixa.get(),
        {titulo, coluna("DATA_CANCELAMENTO", "Cancelamento", 120), coluna("USUARIO", "Usuário"),
         coluna("DATA_BAIXA", "Baixa"), coluna("VALOR", "Valor", 100)});
    cancelamento->addWidget(Grd_HistCancelamentoBaixa, 1);
    ligaCabecalho();
}

void TF_Titulo_Receber_Novo_Detalhe::criaResumo(QWidget* parent) {
    auto* linha = new QHBoxLayout(parent);
    linha->setContentsMargins(0, 0, 0, 0);
    plat::DataSource* t = lista_->DS_Titulo_Receber.get();
    plat::DataSource* r = DS_Resumo.get();
    // One column of the summary: its caption and six rows of values, some
    // empty; a row hidden in one column is hidden in all.
    auto coluna = [&](const char* nome, plat::Label*& caption, const char* titulo,
                      std::array<std::pair<plat::DataSource*, const char*>, 6> valores,
                      bool rotulos) {
        auto* p = new plat::Panel(QString::fromLatin1(nome), parent);
        auto* g = new QGridLayout(p);
        g->setVerticalSpacing(2);
        caption = new plat::Label(QStringLiteral("lb_") + QString::fromLatin1(nome),
                                  QString::fromUtf8(titulo), p);
        g->addWidget(caption, 0, 0, 1, 2, Qt::AlignCenter);
        static const char* const kLinhas[] = {"Original",  "Atualizado", "Liquidado",
                                              "Liquidado", "Liquidado",  "Em Aberto"};
        for (int i = 0; i < 6; ++i) {
            QWidget* rotulo = nullptr;
            if (rotulos) {
                const char* nomes[] = {"lbOriginal",     "lbAtualizado",   "LbNacional",
                                       "LbEstrangeira1", "LbEstrangeira2", "lbEmAberto"};
                auto* l = new plat::Label(QString::fromLatin1(nomes[i]),
                                          QString::fromLatin1(kLinhas[i]), p);
                if (i == 2)
                    LbNacional = l;
                if (i == 3)
                    LbEstrangeira1 = l;
                if (i == 4)
                    LbEstrangeira2 = l;
                rotulo = l;
            } else {
                rotulo = new QWidget(p);
            }
            rotulo->setProperty("linhaResumo", i);
            g->addWidget(rotulo, i + 1, 0);
            auto* v = new plat::DBText(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i), p);
            v->setProperty("linhaResumo", i);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (valores[size_t(i)].first)
                v->setDataField(valores[size_t(i)].first,
                                QString::fromLatin1(valores[size_t(i)].second));
            g->addWidget(v, i + 1, 1);
        }
        linha->addWidget(p);
        return p;
    };
    plat::Label* semCaption = nullptr;
    pMoedaNacional = coluna("pMoedaNacional", lbMoedaNacional, "Moeda Nacional",
                            {{{t, "VALOR_CONVERTIDO"},
                              {t, "VALOR_ATUALIZADO"},
                              {r, "VALOR_LIQUIDO_N"},
                              {r, "VALOR_LIQUIDO_E1"},
                              {r, "VALOR_LIQUIDO_E2"},
                              {t, "VALOR_ABERTO"}}},
                            true);
    pCotacao = coluna("pCotacao", semCaption, "Cotação",
                      {{{t, "VALOR_CAMBIO"},
                        {t, "COTACAO_HOJE"},
                        {nullptr, ""},
                        {nullptr, ""},
                        {nullptr, ""},
                        {t, "COTACAO_HOJE"}}},
                      false);
    pMoedaEstrangeira = coluna("pMoedaEstrangeira", lbMoedaEstrangeira, "",
                               {{{t, "VALOR_TOTAL_CONVERTIDO"},
                                 {t, "VALOR_ATUALIZADO_DOLAR"},
                                 {r, "VALOR_LIQUIDO_DOLAR"},
                                 {r, "VALOR_LIQUIDO_DOLAR"},
                                 {r, "VALOR_LIQUIDO_DOLAR"},
                                 {t, "VALOR_ABERTO_DOLAR"}}},
                               false);
    linha->addStretch(1);
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraPaineisMoeda(bool estrangeira) {
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(estrangeira);
    pMoedaEstrangeira->setVisible(estrangeira);
    pMoedaNacional->setFixedWidth(estrangeira ? 409 : 608);
}

void TF_Titulo_Receber_Novo_Detalhe::abreResumo() {
    abreConsulta(*Q_ConfigTalda);
    const bool config = Q_ConfigTalda->active() && !Q_ConfigTalda->isEmpty();
    for (const char* p : {"MOEDA_INTERNACIONAL1", "MOEDA_INTERNACIONAL2"}) {
        const QString nome = QString::fromLatin1(p);
        Q_Resumo->paramByName(nome).setDataType(plat::FieldType::Float);
        Q_Resumo->paramByName(nome).setValue(config ? Q_ConfigTalda->fieldByName(nome).value()
                                                    : plat::Value());
    }
    Q_Resumo->close();
    plat::Query& t = titulo();
    Q_Resumo->paramByName(QStringLiteral("SEQUENCIAL")).setValue(campo("CHAVE").value());
    if (t.active())
        Q_Resumo->open();
    PreparaResumo();
    Q_Comissao->sql().setText(sql::comissao());
    Q_HistCancelamentoBaixa->sql().setText(sql::histCancelamentoBaixa());
    abreConsulta(*Q_Comissao);
    abreConsulta(*Q_HistCancelamentoBaixa);
}

void TF_Titulo_Receber_Novo_Detalhe::PreparaResumo() {
    lbMoedaNacional->setCaption(QStringLiteral("Moeda Nacional"));
    for (plat::Label* l : {LbNacional, LbEstrangeira1, LbEstrangeira2})
        l->setCaption(QStringLiteral("Liquidado"));
    auto mostraLinha = [this](int linha, bool on) {
        for (plat::Panel* p : {pMoedaNacional, pCotacao, pMoedaEstrangeira}) {
            for (QWidget* w : p->findChildren<QWidget*>()) {
                if (w->property("linhaResumo").toInt() == linha &&
                    w->property("linhaResumo").isValid())
                    w->setVisible(on);
            }
        }
    };
    // The grid layouts close up hidden rows, so the letter only records
    // which arrangement the panel has.
    auto layout = [this](char letra) { layoutResumo = QLatin1Char(letra); };
    auto q = abreCom(
        QStringLiteral(
            "SELECT /*PRG #4049*/ NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, "
            "N.CIFRA CIFRA_NACIONAL, E1.CIFRA CIFRA_ESTRANGEIRA1, E2.CIFRA CIFRA_ESTRANGEIRA2, "
            "I1.CIFRA CIFRA_INTERNACIONAL1, I2.CIFRA CIFRA_INTERNACIONAL2 "
            "FROM TALDA.CONFIG_TALDA C "
            "LEFT JOIN TALDA_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL "
            "LEFT JOIN TALDA_FIN.INDICE E1 ON E1.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 "
            "LEFT JOIN TALDA_FIN.INDICE E2 ON E2.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA2 "
            "LEFT JOIN TALDA_FIN.INDICE I1 ON I1.CODIGO_INDICE = CAST(:MOEDA_INTERNACIONAL1 AS "
            "numeric) "
            "LEFT JOIN TALDA_FIN.INDICE I2 ON I2.CODIGO_INDICE = CAST(:MOEDA_INTERNACIONAL2 AS "
            "numeric)"),
        [this](plat::Query& c) {
            const bool config = Q_ConfigTalda->active() && !Q_ConfigTalda->isEmpty();
            for (const char* p : {"MOEDA_INTERNACIONAL1", "MOEDA_INTERNACIONAL2"}) {
                const QString nome = QString::fromLatin1(p);
                c.paramByName(nome).setDataType(plat::FieldType::Float);
                c.paramByName(nome).setValue(config ? Q_ConfigTalda->fieldByName(nome).value()
                                                    : plat::Value());
            }
        });
    if (q->isEmpty()) {
        mostraLinha(3, false);
        mostraLinha(4, false);
        layout('A');
        return;
    }
    auto cifra = [&](const char* c) { return q->fieldByName(QString::fromLatin1(c)).asString(); };
    auto anexa = [](plat::Label* l, const QString& simbolo) {
        l->setCaption(l->caption() + QStringLiteral(" (") + simbolo + QStringLiteral(") "));
    };
    anexa(lbMoedaNacional, cifra("CIFRA_NACIONAL"));
    lbMoedaEstrangeira->setCaption(titulo().active() ? campo("CIFRA").asString() : QString());
    const plat::Field& indice = campo("CODIGO_INDICE");
    const plat::Value nacional = frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL"));
    ConfiguraPaineisMoeda(!indice.isNull() && indice.asInteger() != nacional.toInt());
    const int contaInternacional =
        int(q->fieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).asInteger());
    const QString i1 = cifra("CIFRA_INTERNACIONAL1");
    const QString i2 = cifra("CIFRA_INTERNACIONAL2");
    if (cifra("CIFRA_ESTRANGEIRA1").isEmpty() && contaInternacional == 0 && i1.isEmpty() &&
        i2.isEmpty()) {
        mostraLinha(3, false);
        mostraLinha(4, false);
        layout('A');
    } else if (contaInternacional != 1 && i1.isEmpty() && i2.isEmpty()) {
        mostraLinha(3, true);
        mostraLinha(4, true);
        anexa(LbEstrangeira1, cifra("CIFRA_ESTRANGEIRA1"));
        anexa(LbEstrangeira2, cifra("CIFRA_ESTRANGEIRA2"));
        layout('B');
    } else {
        mostraLinha(3, !i1.isEmpty());
        mostraLinha(4, !i2.isEmpty());
        if (!i1.isEmpty())
            anexa(LbEstrangeira1, i1);
        if (!i2.isEmpty())
            anexa(LbEstrangeira2, i2);
        layout(char('C' + int(!i1.isEmpty()) + int(!i2.isEmpty())));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::Q_BorderoAfterOpen() {
    plat::Query& q = *Q_Bordero;
    cxRB_Factoring->setChecked(false);
    cxRB_Banco->setChecked(false);
    formata(q,
            {"VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA", "RECOMPRA", "OUTRAS_TAXAS",
             "VALOR_LIQUIDO", "VALOR_TAXA_BANCO", "CUSTO_REGISTRO"},
            kMoeda);
    if (q.isEmpty() || !q.fieldByName(QStringLiteral("CODIGO_EMPRESA_COLIGADA")).isNull())
        return;
    if (!q.fieldByName(QStringLiteral("CODIGO_BANCO")).isNull())
        cxRB_Banco->setChecked(true);
    else if (!q.fieldByName(QStringLiteral("CODIGO_FACTORING")).isNull())
        cxRB_Factoring->setChecked(true);
}

bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const QString& codigo) {
    if (!titulo().active())
        return false;
    auto q =
        abreCom(QStringLiteral("SELECT 1 FROM TALDA_FIN.INSTRUCAO_TITULO IT "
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

void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto() {
    if (DBEdit7->isEnabled() && titulo().active()) {
        const plat::Field& desconto = campo("DESCONTO");
        const bool preenchido = !desconto.isNull() && desconto.asCurrency() != plat::Currency();
        if (!preenchido && titulo().editing())
            campo("DATA_DESCONTO").clear();
    }
    frame::SetEditsWritable(DBDateEdit4, false);
}

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change() {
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
            plat::Value ultima;
            for (Q_Conversao->first(); !Q_Conversao->eof(); Q_Conversao->next()) {
                ultima = Q_Conversao->fieldByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).value();
                frame::AddToInList(50, ultima);
            }
            Q_Origem->close();
            Q_Origem->open();
            Q_Destino->close();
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
            btnVisualizaBoletoSerasa->setEnabled(!Q_BoletoSerasa->isEmpty());
        } else if (aba == TabSheet8) {
            plat::Query& c = *Q_Comissao_Transferida;
            c.close();
            c.paramByName(QStringLiteral("P_SEQUENCIAL_TITULO_ORIGEM")).setValue(chave);
            c.open();
            if (!c.isEmpty()) {
                Pnl_ComissaoConversao->setMaximumHeight(QWIDGETSIZE_MAX);
                comissao->setStretchFactor(Pnl_ComissaoConversao, 1);
                QString texto;
                for (c.first(); !c.eof(); c.next()) {
                    texto += c.fieldByName(QStringLiteral("NUMERO_TITULO")).asString() +
                             QStringLiteral(", chave ") +
                             c.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asString() +
                             QLatin1Char('\r');
                }
                lbComissaoConversao->setCaption(texto);
            }
        } else if (aba == TabSheet4) {
            cbRetornadoCarteira->setChecked(campo("RETORNADO_CARTEIRA_COBRANC").asInteger() == 1);
        } else if (aba == TabSheet6) {
            AbreComentarios();
        }
    }
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    RestringeBoletoAutorizado();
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
    aplicaModoConsulta();
}

// ------------------------------------------------------------------ header checks

namespace {

bool vazio(const plat::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty();
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::ligaCabecalho() {
    DBEdit2->onExit = [this](QWidget&) { DBEdit2Exit(); };
    edtCedente->onExit = [this](QWidget&) { edtCedenteExit(); };
    DBEdit14->onExit = [this](QWidget&) { DBEdit14Exit(); };
    DBEdit16->onExit = [this](QWidget&) { DBEdit16Exit(); };
    DBEdit12->onExit = [this](QWidget&) { DBEdit12Exit(); };
    DBEdit8->onExit = [this](QWidget&) { DBEdit8Exit(); };
    DBEdit4->onExit = [this](QWidget&) { DBEdit4Exit(); };
    DBEdit15->onExit = [this](QWidget&) { DBEdit15Exit(); };
    DBEdit17->onChange = [this](QWidget&) { DBEdit17Change(); };
    DBEdit17->onExit = [this](QWidget&) { DBEdit17Exit(); };
    DBEdit13->onExit = [this](QWidget&) { DBEdit13Exit(); };
    DBDateEdit2->onExit = [this](QWidget&) { DBDateEdit2Exit(); };
    DBEdit7->onEnter = [this](QWidget&) { DBEdit7Enter(); };
    DBEdit7->onExit = [this](QWidget&) { DBEdit7Exit(); };
    DBEdit18->onExit = [this](QWidget&) { DBEdit7Exit(); };
    DBLookupComboBox3->onExit = [this](QWidget&) { DBLookupComboBox3Exit(); };
    const QString clientes = QStringLiteral(
        "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\"%1 "
        "FROM TALDA_FIN.CLIENTE C JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
        "WHERE UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY C.RAZAO_SOCIAL");
    const QString comCgc = clientes.arg(QStringLiteral(", C.CGC \"CGC\""));
    b_cliente->onClick = [this, comCgc](QWidget&) {
        pesquisa(b_cliente, DBEdit2, "CODIGO_CLIENTE", comCgc, 2, true);
    };
    btnCedente->onClick = [this, comCgc](QWidget&) {
        pesquisa(btnCedente, edtCedente, "CODIGO_CEDENTE", comCgc, 2, true);
    };
    b_emitente->onClick = [this, clientes](QWidget&) {
        pesquisa(b_emitente, DBEdit14, "CODIGO_CLIENTE_EMITENTE", clientes.arg(QString()), 2, true);
    };
    b_representante->onClick = [this](QWidget&) {
        const bool doCliente =
            frame::ConfigValue(QStringLiteral("FILTRA_AGENTE_TITULO_RECEBER")).toInt() == 1;
        pesquisa(b_representante, DBEdit16, "CODIGO_REPRESENTANTE",
                 QStringLiteral("SELECT R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE "
                                "\"Código\" FROM TALDA_FIN.REPRESENTANTE R "
                                "WHERE UPPER(R.RAZAO_SOCIAL) LIKE :WordSearch%1 "
                                "ORDER BY R.RAZAO_SOCIAL")
                     .arg(doCliente ? QStringLiteral(
                                          " AND R.CODIGO_REPRESENTANTE IN (SELECT "
                                          "CR.CODIGO_REPRESENTANTE FROM "
                                          "TALDA_FIN.CLIENTE_REPRESENTANTE CR WHERE "
                                          "CR.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric) "
                                          "AND CR.DATA_EXCLUSAO IS NULL)")
                                    : QString()),
                 2, true, [this, doCliente](plat::Query& q) {
                     if (doCliente)
                         q.paramByName(QStringLiteral("CODIGO_CLIENTE"))
                             .setValue(campo("CODIGO_CLIENTE").value());
                 });
    };
    const QString empresas = QStringLiteral(
        "SELECT E.RAZAO_SOCIAL \"Empresa\", E.CODIGO_EMPRESA \"Código\" FROM TALDA_FIS.EMPRESA E "
        "WHERE UPPER(E.RAZAO_SOCIAL) LIKE :WordSearch AND "
        "TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) "
        "= 1 ORDER BY E.RAZAO_SOCIAL");
    b_empresa->onClick = [this, empresas](QWidget&) {
        pesquisa(b_empresa, DBEdit30, "CODIGO_EMPRESA", empresas, 2, true);
    };
    b_Local->onClick = [this, empresas](QWidget&) {
        pesquisa(b_Local, DBEdit11, "CODIGO_EMPRESA_LOCAL", empresas, 2, true);
    };
    B_Especie->onClick = [this](QWidget&) {
        pesquisa(B_Especie, DBEdit12, "CODIGO_ESPECIE",
                 QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" "
                                "FROM TALDA_FIN.ESPECIE_TITULO E ORDER BY E.DESCRICAO"),
                 2, false);
    };
    b_Especie_Cobranca->onClick = [this](QWidget&) {
        pesquisa(b_Especie_Cobranca, DBEdit8, "ID_ESPECIE_COBRANCA",
                 QStringLiteral("SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO "
                                "\"Descrição\" FROM TALDA_FIN.ESPECIE_COBRANCA E "
                                "WHERE UPPER(E.DESCRICAO) LIKE :WordSearch ORDER BY E.DESCRICAO"),
                 1, true);
    };
    b_banco->onClick = [this](QWidget&) {
        pesquisa(b_banco, DBEdit27, "CODIGO_BANCO",
                 QStringLiteral("SELECT B.NOME \"Nome\", B.CODIGO_BANCO \"Código\" FROM "
                                "TALDA_FIN.BANCO B WHERE UPPER(B.NOME) LIKE :WordSearch "
                                "ORDER BY B.NOME"),
                 2, true);
    };
    b_indice->onClick = [this](QWidget&) {
        pesquisa(b_indice, DBEdit13, "CODIGO_INDICE",
                 QStringLiteral("SELECT I.DESCRICAO \"Descricao\", I.CODIGO_INDICE \"Código\" "
                                "FROM TALDA_FIN.INDICE I ORDER BY I.DESCRICAO"),
                 2, false);
    };
    b_empenho->onClick = [this](QWidget&) {
        const bool unificado = plano_contas_unificado == 1;
        pesquisa(
            b_empenho, DBEdit3, "CODIGO_EMPENHO",
            QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" "
                           "FROM TALDA_GER.EMPENHO E JOIN TALDA_GER.GRUPO_EMPENHO G "
                           "ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
                           "WHERE UPPER(E.DESCRICAO) LIKE :WordSearch AND G.TIPO IN ('R', 'I') "
                           "AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1%1 "
                           "ORDER BY E.CODIGO_EMPENHO")
                .arg(unificado
                         ? QStringLiteral(
                               " AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C "
                               "WHERE C.CONTA = E.CODIGO_EMPENHO "
                               "AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 "
                               "AND (C.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric) "
                               "OR EXISTS (SELECT 1 FROM TALDA_FIS.FILIAL F WHERE "
                               "F.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND F.CODIGO_EMPRESA_FILIAL "
                               "= CAST(:CODIGO_EMPRESA AS numeric))))")
                         : QString()),
            2, true, [this, unificado](plat::Query& q) {
                if (unificado)
                    q.paramByName(QStringLiteral("CODIGO_EMPRESA"))
                        .setValue(campo("CODIGO_EMPRESA").value());
            });
    };
    b_objeto_custo->onClick = [this](QWidget&) {
        if (!b_objeto_custo->isEnabled() || !titulo().active())
            return;
        // With the unified chart an account apportioned to several cost
        // objects offers only those.
        bool daConta = false;
        plat::Value contaContabil;
        if (plano_contas_unificado == 1) {
            verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
            if (Q_ContaContabil->active() && !Q_ContaContabil->isEmpty() &&
                Q_ContaContabil->fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).asInteger() >
                    1) {
                daConta = true;
                contaContabil =
                    Q_ContaContabil->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value();
            }
        }
        pesquisa(
            b_objeto_custo, DBEdit15, "CODIGO_OBJETO_CUSTO",
            QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO "
                           "\"Código\" FROM TALDA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "
                           "AND UPPER(O.DESCRICAO) LIKE :WordSearch%1")
                .arg(daConta ? QStringLiteral(
                                   " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO "
                                   "FROM TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE "
                                   "X.CODIGO_CONTA_CONTABIL = CAST(:CONTA AS numeric))")
                             : QString()),
            2, true, [daConta, contaContabil](plat::Query& q) {
                if (daConta)
                    q.paramByName(QStringLiteral("CONTA")).setValue(contaContabil);
            });
    };
    b_conta_corrente->onClick = [this](QWidget&) {
        if (!b_conta_corrente->isEnabled() || !titulo().editing())
            return;
        const plat::Value chave = pesquisaContaCorrente(5);
        if (chave.isNull())
            return;
        campo("SEQUENCIAL_CONTA_CORRENTE").setValue(chave);
        for (const char* c : {"NUMERO_CONTA", "NOME"}) {
            const plat::Value v = frame::LookupValue(
                QStringLiteral("TALDA_FIN.CONTA_CORRENTE"), QString::fromLatin1(c),
                QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), chave);
            campo(qstrcmp(c, "NOME") == 0 ? "NOME_CONTA_CORRENTE" : c).setValue(v);
        }
        PesquisarConta = false;
    };
    // F3 in an editor presses its look-up button.
    const std::pair<plat::DBEdit*, plat::SpeedButton*> pares[] = {
        {DBEdit2, b_cliente},        {edtCedente, btnCedente},      {DBEdit14, b_emitente},
        {DBEdit16, b_representante}, {DBEdit30, b_empresa},         {DBEdit11, b_Local},
        {DBEdit12, B_Especie},       {DBEdit8, b_Especie_Cobranca}, {DBEdit27, b_banco},
        {DBEdit13, b_indice},        {DBEdit17, b_conta_corrente}};
    for (const auto& [editor, botao] : pares) {
        editor->onKeyDown = [b = botao](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->click();
        };
    }
}

void TF_Titulo_Receber_Novo_Detalhe::pesquisa(plat::SpeedButton* botao, QWidget* editor,
                                              const char* nomeCampo, const QString& texto,
                                              int resultado, bool palavra,
                                              const std::function<void(plat::Query&)>& parametros) {
    if (!botao->isEnabled() || !titulo().active())
        return;
    forms::TF_PesquisaGlobal* p = forms::F_PesquisaGlobal;
    p->Query->sql().setText(texto);
    if (parametros)
        parametros(*p->Query);
    p->ResultField = resultado;
    p->WordSearch = palavra;
    const plat::Value v = p->Open();
    if (v.isNull())
        return;
    if (!titulo().editing())
        titulo().edit();
    campo(nomeCampo).setValue(v);
    editor->setFocus();
    if (auto* c = dynamic_cast<plat::Control*>(editor); c && c->onExit)
        c->onExit(*editor);
}

void TF_Titulo_Receber_Novo_Detalhe::recusa(QWidget* editor, const QString& texto,
                                            plat::MsgType tipo) {
    plat::messageDlg(texto, tipo, plat::Btn::Ok);
    editor->setFocus();
    throw plat::SilentAbort();
}

void TF_Titulo_Receber_Novo_Detalhe::saiParte(QWidget* editor, const char* codigo,
                                              const char* tabela, const char* chave,
                                              const char* nome, const char* papel, bool sempre) {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    const plat::Field& f = campo(codigo);
    if (sempre && vazio(f))
        return;
    const QString tabelaQ = QString::fromLatin1(tabela);
    const QString chaveQ = QString::fromLatin1(chave);
    const plat::Value razao =
        frame::LookupValue(tabelaQ, QStringLiteral("RAZAO_SOCIAL"), chaveQ, QString(), f.value());
    campo(nome).setValue(razao);
    if (!sempre && razao.isNull())
        return;
    const plat::Value entidade =
        frame::LookupValue(tabelaQ, QStringLiteral("ID_ENTIDADE"), chaveQ, QString(), f.value());
    if (entidade.isNull() || frame::EntidadeAtiva(entidade.toInt()) != 1) {
        recusa(editor,
               QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o "
                              "Cadastro de Entidades! ")
                   .arg(QString::fromUtf8(papel)),
               plat::MsgType::Error);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit() {
    if (DBEdit2->text().trimmed().isEmpty())
        return;
    saiParte(DBEdit2, "CODIGO_CLIENTE", "TALDA_FIN.CLIENTE", "CODIGO_CLIENTE",
             "RAZAO_SOCIAL_CLIENTE", "Cliente", true);
    if (!titulo().editing())
        return;
    Label32->setCaption(frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"),
                                           QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"),
                                           QString(), campo("CODIGO_CLIENTE").value())
                            .toString());
    const plat::Field& cedente = campo("CODIGO_CEDENTE");
    if (vazio(cedente) || cedente.asFloat() == 0) {
        campo("CODIGO_CEDENTE").setValue(campo("CODIGO_CLIENTE").value());
        edtCedenteExit();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit() {
    if (vazio(campo("CODIGO_CEDENTE")))
        return;
    saiParte(edtCedente, "CODIGO_CEDENTE", "TALDA_FIN.CLIENTE", "CODIGO_CLIENTE",
             "RAZAO_SOCIAL_CEDENTE", "Cedente", true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit() {
    saiParte(DBEdit14, "CODIGO_CLIENTE_EMITENTE", "TALDA_FIN.CLIENTE", "CODIGO_CLIENTE", "EMITENTE",
             "Emitente", false);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit() {
    saiParte(DBEdit16, "CODIGO_REPRESENTANTE", "TALDA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
             "RAZAO_SOCIAL_REPRESENTANTE", "Agente", false);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit() {
    if (!titulo().editing())
        return;
    campo("DESCRICAO_ESPECIE_TITULO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                                     QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_ESPECIE"),
                                     QString(), campo("CODIGO_ESPECIE").value()));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit() {
    if (!titulo().editing() || DBEdit15->text().trimmed().isEmpty())
        return;
    auto q = abreCom(
        QStringLiteral("SELECT DESCRICAO, ATIVO FROM TALDA_GER.OBJETO_CUSTO "
                       "WHERE CODIGO_OBJETO_CUSTO = :CODIGO"),
        [this](plat::Query& c) {
            c.paramByName(QStringLiteral("CODIGO")).setValue(campo("CODIGO_OBJETO_CUSTO").value());
        });
    campo("DESCRICAO_OBJETO_CUSTO")
        .setValue(q->isEmpty() ? plat::Value()
                               : q->fieldByName(QStringLiteral("DESCRICAO")).value());
    if (q->isEmpty() || q->fieldByName(QStringLiteral("ATIVO")).asInteger() != 1)
        recusa(DBEdit15, QStringLiteral("Objeto de Custo Desativado!!"), plat::MsgType::Warning);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing() || DBEdit3->text().trimmed().isEmpty())
        return;
    const plat::Value codigo = campo("CODIGO_EMPENHO").value();
    campo("DESCRICAO_EMPENHO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_GER.EMPENHO"),
                                     QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"),
                                     QString(), codigo));
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(codigo.toDouble());
    if (plano_contas_unificado != 0) {
        auto q = abreCom(
            QStringLiteral(
                "SELECT PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) POSSUI_FILHOS, "
                "C.ATIVA ATIVO, NVL(E.TIPO_EMPENHO_FINANCEIRO, 1) TIPO_EMPENHO_FINANCEIRO "
                "FROM TALDA_FIS.CONTA_CONTABIL C "
                "LEFT JOIN TALDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA "
                "WHERE C.CONTA = :CODIGO AND (C.CODIGO_EMPRESA = :EMPRESA OR EXISTS (SELECT 1 "
                "FROM TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
                "AND F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) LIMIT 1"),
            [&](plat::Query& c) {
                c.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
                c.paramByName(QStringLiteral("EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
            });
        if (!q->isEmpty() && q->fieldByName(QStringLiteral("POSSUI_FILHOS")).asInteger() != 0)
            recusa(DBEdit3,
                   QStringLiteral("Não pode haver lançamentos para conta ") + codigo.toString() +
                       QStringLiteral(" porque ela não é do Ultimo Nível"),
                   plat::MsgType::Warning);
        if (q->isEmpty() || q->fieldByName(QStringLiteral("ATIVO")).asInteger() != 1)
            recusa(DBEdit3, QStringLiteral("Conta Contábil Desativada!!"), plat::MsgType::Warning);
        if (q->fieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).asInteger() == 0)
            recusa(DBEdit3, QStringLiteral("Conta Contábil não ativada para Financeiro!!"),
                   plat::MsgType::Warning);
        return;
    }
    auto q =
        abreCom(QStringLiteral("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM TALDA_GER.EMPENHO "
                               "WHERE CODIGO_EMPENHO = :CODIGO"),
                [&](plat::Query& c) { c.paramByName(QStringLiteral("CODIGO")).setValue(codigo); });
    if (q->isEmpty() || q->fieldByName(QStringLiteral("ATIVO")).asInteger() != 1)
        recusa(DBEdit3, QStringLiteral("Empenho Desativado!!"), plat::MsgType::Warning);
    if (q->fieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).asInteger() == 0)
        recusa(DBEdit3, QStringLiteral("Empenho não ativado para Financeiro!!"),
               plat::MsgType::Warning);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter() {
    OldCodBanco = titulo().active() ? campo("CODIGO_BANCO").asFloat() : 0;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit() {
    plat::Query& t = titulo();
    if (!t.active())
        return;
    NewCodBanco = campo("CODIGO_BANCO").asFloat();
    if (!t.editing() || vazio(campo("CODIGO_BANCO")))
        return;
    campo("NOME_BANCO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                                     QStringLiteral("CODIGO_BANCO"), QString(),
                                     campo("CODIGO_BANCO").value()));
    if (frame::ConfigValue(QStringLiteral("CONTA_CORRENTE_TITULO_RECEBER")).toInt() != 1 ||
        NewCodBanco == OldCodBanco)
        return;
    auto q = abreCom(
        QStringLiteral(
            "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA FROM TALDA_FIN.BANCO B "
            "JOIN TALDA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = "
            "B.SEQUENCIAL_CONTA_CORRENTE WHERE B.CODIGO_BANCO = :BANCO "
            "AND (CAST(:LOCAL AS integer) <> 1 OR C.CODIGO_EMPRESA = :EMPRESA OR EXISTS (SELECT 1 "
            "FROM TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
            "AND F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
        [&](plat::Query& c) {
            c.paramByName(QStringLiteral("BANCO")).setValue(campo("CODIGO_BANCO").value());
            c.paramByName(QStringLiteral("LOCAL")).setAsInteger(nUtilizaEmpresaLocal);
            c.paramByName(QStringLiteral("EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
        });
    if (q->isEmpty() || vazio(q->fieldByName(QStringLiteral("NUMERO_CONTA"))))
        return;
    campo("SEQUENCIAL_CONTA_CORRENTE")
        .setValue(q->fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).value());
    campo("NUMERO_CONTA").setValue(q->fieldByName(QStringLiteral("NUMERO_CONTA")).value());
}

void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        campo(c).clear();
}

// The accounts of the title's bank (of the local company or a company having
// it as branch, when local companies are used); the title's values are bound.
plat::Value TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno) {
    forms::TF_PesquisaGlobal* p = forms::F_PesquisaGlobal;
    p->Query->sql().setText(QStringLiteral(
        "SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", "
        "A.CODIGO_AGENCIA \"Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"ID\" "
        "FROM TALDA_FIN.CONTA_CORRENTE C JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
        "LEFT JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
        "WHERE C.CODIGO_BANCO = CAST(:BANCO AS numeric) AND UPPER(C.NOME) LIKE :WordSearch "
        "AND (CAST(:LOCAL AS integer) <> 1 OR C.CODIGO_EMPRESA = CAST(:EMPRESA_LOCAL AS numeric) "
        "OR EXISTS (SELECT 1 FROM TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "AND F.CODIGO_EMPRESA_FILIAL = CAST(:EMPRESA_LOCAL AS numeric))) ORDER BY C.NOME"));
    p->Query->paramByName(QStringLiteral("BANCO")).setValue(campo("CODIGO_BANCO").value());
    p->Query->paramByName(QStringLiteral("LOCAL")).setAsInteger(nUtilizaEmpresaLocal);
    p->Query->paramByName(QStringLiteral("EMPRESA_LOCAL"))
        .setValue(campo("CODIGO_EMPRESA_LOCAL").value());
    p->ResultField = colunaRetorno;
    p->WordSearch = true;
    return p->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change() {
    if (titulo().active() && titulo().editing())
        PesquisarConta = true;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit() {
    if (!PesquisarConta || !titulo().editing())
        return;
    PesquisarConta = false;
    try {
        const QString numero = campo("NUMERO_CONTA").asString().trimmed();
        if (numero.isEmpty()) {
            campo("SEQUENCIAL_CONTA_CORRENTE").clear();
            campo("NOME_CONTA_CORRENTE").clear();
            return;
        }
        // The accounts of the title's bank with the number typed.
        const QString filtro = QStringLiteral(
            "FROM TALDA_FIN.CONTA_CORRENTE C WHERE C.CODIGO_BANCO = CAST(:BANCO AS numeric) "
            "AND C.NUMERO_CONTA = :NUMERO AND (CAST(:LOCAL AS integer) <> 1 "
            "OR C.CODIGO_EMPRESA = CAST(:EMPRESA_LOCAL AS numeric) OR EXISTS (SELECT 1 FROM "
            "TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
            "AND F.CODIGO_EMPRESA_FILIAL = CAST(:EMPRESA_LOCAL AS numeric)))");
        auto liga = [&](plat::Query& c) {
            c.paramByName(QStringLiteral("BANCO")).setValue(campo("CODIGO_BANCO").value());
            c.paramByName(QStringLiteral("NUMERO")).setAsString(numero);
            c.paramByName(QStringLiteral("LOCAL")).setAsInteger(nUtilizaEmpresaLocal);
            c.paramByName(QStringLiteral("EMPRESA_LOCAL"))
                .setValue(campo("CODIGO_EMPRESA_LOCAL").value());
        };
        auto conta = abreCom(QStringLiteral("SELECT COUNT(*) QTDE ") + filtro, liga);
        if (conta->fieldByName(QStringLiteral("QTDE")).asInteger() < 2) {
            auto q = abreCom(QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME ") + filtro,
                             liga);
            campo("SEQUENCIAL_CONTA_CORRENTE")
                .setValue(
                    q->isEmpty()
                        ? plat::Value()
                        : q->fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).value());
            campo("NOME_CONTA_CORRENTE")
                .setValue(q->isEmpty() ? plat::Value()
                                       : q->fieldByName(QStringLiteral("NOME")).value());
            return;
        }
        plat::messageDlg(
            QStringLiteral("Existem várias contas correntes com o número informado..\r "
                           "Informe a conta corrente desejada na pesquisa a seguir!"),
            plat::MsgType::Warning, plat::Btn::Ok);
        const plat::Value chave = pesquisaContaCorrente(5);
        campo("SEQUENCIAL_CONTA_CORRENTE").setValue(chave);
        if (chave.isNull()) {
            campo("NUMERO_CONTA").clear();
            campo("NOME_CONTA_CORRENTE").clear();
        } else {
            campo("NOME_CONTA_CORRENTE")
                .setValue(frame::LookupValue(
                    QStringLiteral("TALDA_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"),
                    QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), chave));
        }
    } catch (const plat::SilentAbort&) {
        throw;
    } catch (const std::exception&) {
        LimpaContaCorrente();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    plat::Query& t = titulo();
    new_banco = campo("CODIGO_BANCO").asFloat();
    new_conta = campo("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    if (campo("DATA_BAIXA").isNull()) {
        const bool mudou = old_banco != new_banco || old_conta != new_conta;
        auto recusaConta = [&](const QString& texto, plat::MsgType tipo) {
            PesquisarConta = true;
            campo("SEQUENCIAL_CONTA_CORRENTE").clear();
            campo("NOME_CONTA_CORRENTE").clear();
            plat::messageDlg(texto, tipo, plat::Btn::Ok);
            if (DBEdit17->isVisible() && DBEdit17->isEnabled())
                DBEdit17->setFocus();
            throw plat::SilentAbort();
        };
        if (!vazio(campo("NUMERO_CONTA")) && mudou) {
            auto q = abreCom(
                QStringLiteral(
                    "SELECT /*PRG #4049*/ C.NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, "
                    "B.BANCO_CORRESPONDENTE CORRESPONDENTE, C.SEQ_CONTA_CORRESPONDENTE, "
                    "CR.NUMERO_CONTA NRO_CORRESPONDENTE, CR.CODIGO_BANCO BANCO_CORRESPONDENTE, "
                    "C.CODIGO_EMPRESA FROM TALDA_FIN.CONTA_CORRENTE C "
                    "JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
                    "LEFT JOIN TALDA_FIN.CONTA_CORRENTE CR "
                    "ON CR.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE "
                    "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND C.CODIGO_BANCO = :BANCO"),
                [&](plat::Query& c) {
                    c.paramByName(QStringLiteral("CONTA"))
                        .setValue(campo("SEQUENCIAL_CONTA_CORRENTE").value());
                    c.paramByName(QStringLiteral("BANCO")).setValue(campo("CODIGO_BANCO").value());
                });
            if (q->isEmpty())
                recusaConta(
                    QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"),
                    plat::MsgType::Error);
            auto f = [&](const char* c) -> plat::Field& {
                return q->fieldByName(QString::fromLatin1(c));
            };
            if (nUtilizaEmpresaLocal == 1 &&
                f("CODIGO_EMPRESA").asFloat() != campo("CODIGO_EMPRESA_LOCAL").asFloat())
                recusaConta(QStringLiteral("A Conta Corrente informada pertence a outra empresa. "
                                           "Por favor verifique!"),
                            plat::MsgType::Error);
            campo("NOME_CONTA_CORRENTE").setValue(f("NOME").value());
            if (f("CORRESPONDENTE").asInteger() != 1 || f("SEQ_CONTA_CORRESPONDENTE").isNull()) {
                campo("SEQ_CONTA_CORRESPONDENTE").clear();
                campo("BANCO_CORRESPONDENTE").clear();
            } else {
                // The title moves to the correspondent's account; the one typed
                // becomes the correspondent data.
                const plat::Value digitada = f("SEQUENCIAL_CONTA_CORRENTE").value();
                const plat::Value bancoDigitado = campo("CODIGO_BANCO").value();
                const plat::Value numeroDigitado = f("NUMERO_CONTA").value();
                const plat::Value nomeDigitado = f("NOME").value();
                campo("SEQUENCIAL_CONTA_CORRENTE").setValue(f("SEQ_CONTA_CORRESPONDENTE").value());
                campo("CODIGO_BANCO").setValue(f("BANCO_CORRESPONDENTE").value());
                campo("NUMERO_CONTA").setValue(f("NRO_CORRESPONDENTE").value());
                campo("NOME_CONTA_CORRENTE")
                    .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.CONTA_CORRENTE"),
                                                 QStringLiteral("NOME"),
                                                 QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                                 QString(), f("SEQ_CONTA_CORRESPONDENTE").value()));
                campo("SEQ_CONTA_CORRESPONDENTE").setValue(digitada);
                campo("BANCO_CORRESPONDENTE").setValue(bancoDigitado);
                campo("NUMERO_CONTA_CORRES").setValue(numeroDigitado);
                campo("NOME_BANCO_CORRESPONDENTE")
                    .setValue(frame::LookupValue(
                        QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                        QStringLiteral("CODIGO_BANCO"), QString(), bancoDigitado));
                campo("NOME_CONTA_CORRES").setValue(nomeDigitado);
            }
        } else if (old_conta != new_conta && !vazio(campo("BANCO_CORRESPONDENTE"))) {
            const plat::Value ativa = frame::LookupValue(
                QStringLiteral("TALDA_FIN.CONTA_CORRENTE"), QStringLiteral("ATIVA"),
                QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(),
                campo("SEQUENCIAL_CONTA_CORRENTE").value());
            if (ativa.toString() != QLatin1String("S"))
                recusaConta(QStringLiteral("Número da conta inválido! Verifique!"),
                            plat::MsgType::Warning);
        }
        if (vazio(campo("NUMERO_CONTA"))) {
            for (const char* c :
                 {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                  "NUMERO_CONTA_CORRES"})
                campo(c).clear();
        }
    }
    (void)t;
    old_banco = campo("CODIGO_BANCO").asFloat();
    old_conta = campo("SEQUENCIAL_CONTA_CORRENTE").asFloat();
}

double TF_Titulo_Receber_Novo_Detalhe::CotacaoIndice(const plat::Value& indice) {
    auto q =
        abreCom(QStringLiteral("SELECT TALDA_FIN.VALOR_INDICE(CAST(:INDICE AS numeric), "
                               "CAST(TRUNC(SYSDATE()) AS timestamp)) VALOR"),
                [&](plat::Query& c) { c.paramByName(QStringLiteral("INDICE")).setValue(indice); });
    return q->isEmpty() || q->field(0).isNull() ? 1.0 : q->field(0).asFloat();
}

QString TF_Titulo_Receber_Novo_Detalhe::CifraIndice(const plat::Value& indice) {
    return frame::LookupValue(QStringLiteral("TALDA_FIN.INDICE"), QStringLiteral("CIFRA"),
                              QStringLiteral("CODIGO_INDICE"), QString(), indice)
        .toString();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    const plat::Value especie = campo("ID_ESPECIE_COBRANCA").value();
    campo("DESCRICAO_ESPECIE_COBRANCA")
        .setValue(DBEdit8->text().trimmed().isEmpty()
                      ? plat::Value(QStringLiteral("< Todos >"))
                      : frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"),
                                           QStringLiteral("DESCRICAO"),
                                           QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                                           especie));
    auto editaveis = [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, DBEdit6}) {
            habilita(w, on);
            escreve(w, on);
        }
    };
    if (campo("ORIGEM").asString() != QLatin1String("D")) {
        habilita(DBEdit27, true);
        escreve(DBEdit27, true);
        habilita(b_banco, true);
        editaveis(true);
    } else {
        auto q = abreCom(
            QStringLiteral("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA "
                           "FROM TALDA_FIN.ESPECIE_COBRANCA "
                           "WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
            [&](plat::Query& c) { c.paramByName(QStringLiteral("ESPECIE")).setValue(especie); });
        LimpaContaCorrente();
        const bool cobranca = !q->isEmpty() && q->fieldByName(QStringLiteral("TIPO")).asString() ==
                                                   QLatin1String("CO");
        if (!cobranca) {
            habilita(DBEdit27, true);
            escreve(DBEdit27, true);
            habilita(b_banco, true);
            mora = 0;
            multa = 0;
            editaveis(true);
        } else {
            campo("CODIGO_BANCO").setValue(q->fieldByName(QStringLiteral("CODIGO_BANCO")).value());
            DBEdit27Exit();
            DBEdit27Enter();
            habilita(DBEdit27, false);
            escreve(DBEdit27, false);
            habilita(b_banco, false);
            mora = q->fieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).asFloat();
            multa = q->fieldByName(QStringLiteral("MULTA")).asFloat();
        }
    }
    PageControl1Change();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    const plat::Value indice = campo("CODIGO_INDICE").value();
    const double valor = campo("VALOR").asFloat();
    auto dinheiro = [](double v) { return plat::Value(plat::Currency::fromDouble(v).rounded(2)); };
    if (t.state() == plat::DataSet::State::Insert) {
        abreCotacao();
        const double cotacao = CotacaoIndice(indice);
        if (indice.toInt() != 1) {
            campo("VALOR_ABERTO").setValue(dinheiro(valor * cotacao));
            campo("VALOR_TOTAL_CONVERTIDO").setValue(campo("VALOR").value());
        }
        campo("VALOR_CONVERTIDO").setValue(dinheiro(valor * cotacao));
        campo("VALOR_ATUALIZADO").setValue(dinheiro(valor * cotacao));
        for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
            campo(c).setValue(Q_Cotacao->fieldByName(QString::fromLatin1(c)).value());
    }
    const plat::Value nacional = frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL"));
    const bool estrangeira = !indice.isNull() && indice.toInt() != nacional.toInt();
    ConfiguraPaineisMoeda(estrangeira);
    if (estrangeira)
        lbMoedaEstrangeira->setCaption(CifraIndice(indice));
    if (campo("ORIGEM").asString() != QLatin1String("D"))
        return;
    auto metodo = [](const char* coluna) {
        try {
            return frame::ConfigValue(QString::fromLatin1(coluna)).toString().trimmed().toUpper();
        } catch (const std::exception&) {
            return QString();
        }
    };
    auto taxa = [](double v) { return plat::Value(plat::Currency::fromDouble(v)); };
    if (mora != 0) {
        campo("MORA_DIARIA")
            .setValue(metodo("CALCULO_MORA") == QLatin1String("METODO_C")
                          ? taxa(mora)
                          : taxa(valor * mora / 100));
        habilita(DBEdit6, false);
        escreve(DBEdit6, false);
    } else {
        habilita(DBEdit6, true);
        escreve(DBEdit6, true);
    }
    if (multa != 0) {
        campo("MULTA").setValue(metodo("CALCULO_MULTA") == QLatin1String("METODO_C")
                                    ? taxa(valor * multa / 100)
                                    : taxa(multa));
        habilita(DBEdit5, false);
        escreve(DBEdit5, false);
    } else {
        habilita(DBEdit5, true);
        escreve(DBEdit5, true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::abreCotacao() {
    plat::Query& q = *Q_Cotacao;
    q.close();
    auto param = [&](const char* nome, const plat::Value& v, plat::FieldType tipo) {
        plat::Param& p = q.paramByName(QString::fromLatin1(nome));
        p.setDataType(tipo);
        p.setValue(v);
    };
    using plat::FieldType;
    param("HOJE", campo("DATA_EMISSAO").value(), FieldType::DateTime);
    param("ORIGEM", campo("ORIGEM").value(), FieldType::String);
    param("VALOR", campo("VALOR").value(), FieldType::Float);
    param("CODIGO_INDICE", campo("CODIGO_INDICE").value(), FieldType::Float);
    param("SEQUENCIAL_TITULO_RECEBER", campo("CHAVE").value(), FieldType::Float);
    param("VALOR_TOTAL", campo("VALOR_TOTAL_CONVERTIDO").value(), FieldType::Float);
    const bool resumo = Q_Resumo->active() && !Q_Resumo->isEmpty();
    for (const char* c : {"VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2"})
        param(c, resumo ? Q_Resumo->fieldByName(QString::fromLatin1(c)).value() : plat::Value(),
              FieldType::Float);
    q.open();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit() {
    if (!titulo().active() || !titulo().editing())
        return;
    campo("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
            QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA_LOCAL").value()));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit() {
    if (!titulo().active())
        return;
    const plat::Value empresa = campo("CODIGO_EMPRESA").value();
    if (titulo().editing())
        campo("RAZAO_SOCIAL_EMPRESA")
            .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                         QStringLiteral("RAZAO_SOCIAL"),
                                         QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    // The company's parameters are read again whatever the mode: the save
    // checks the mandatory cost object against them.
    Q_Parametro->close();
    plat::Param& p = Q_Parametro->paramByName(QStringLiteral("CODIGO_EMPRESA"));
    p.setDataType(plat::FieldType::Float);
    p.setValue(empresa);
    Q_Parametro->open();
    const bool obrigatorio =
        !Q_Parametro->isEmpty() &&
        Q_Parametro->fieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO")).asInteger() == 1;
    if (obrigatorio) {
        for (QWidget* w : std::initializer_list<QWidget*>{LabelObjetoCusto, DBEdit15,
                                                          b_objeto_custo, DBTextObjetoCusto})
            w->setVisible(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit() {
    plat::Query& t = titulo();
    if (!t.active())
        return;
    const plat::Value indice = campo("CODIGO_INDICE").value();
    const plat::Value nacional = frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL"));
    const bool naoNacional = indice.isNull() || indice.toInt() != nacional.toInt();
    DBTextMoeda1->setVisible(naoNacional);
    DBTextMoeda2->setVisible(naoNacional);
    if (t.editing()) {
        campo("DESCRICAO_INDICE")
            .setValue(indice.isNull()
                          ? plat::Value()
                          : frame::LookupValue(QStringLiteral("TALDA_FIN.INDICE"),
                                               QStringLiteral("DESCRICAO"),
                                               QStringLiteral("CODIGO_INDICE"), QString(), indice));
        const bool estrangeira = !indice.isNull() && naoNacional;
        if (estrangeira) {
            auto q = abreCom(
                QStringLiteral(
                    "SELECT TO_CHAR(TRUNC(SYSDATE()), 'DD/MM/YYYY') || ' - R$ ' || "
                    "REPLACE(TO_CHAR(TALDA_FIN.VALOR_INDICE(CAST(:INDICE AS numeric), "
                    "CAST(TRUNC(SYSDATE()) AS timestamp)), 'FM9999.00000'), '.', ',') COTACAO"),
                [&](plat::Query& c) { c.paramByName(QStringLiteral("INDICE")).setValue(indice); });
            campo("COTACAO_DIA").setValue(q->field(0).value());
        }
        LabelCotacaoDia->setVisible(estrangeira);
        DBTextCotacaoDia->setVisible(estrangeira);
    }
    const QString formato = campo("VALOR").displayFormat();
    for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO",
                          "DESPESAS", "ABATIMENTO"}) {
        if (plat::Field* f = t.findField(QString::fromLatin1(c)))
            f->setDisplayFormat(formato);
    }
    if (Q_Baixa->active()) {
        if (plat::Field* f = Q_Baixa->findField(QStringLiteral("VALOR_RECEBIDO")))
            f->setDisplayFormat(formato);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBDateEdit2Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    if (t.state() != plat::DataSet::State::Insert && gerou_parcela != 1)
        return;
    campo("DATA_VENCIMENTO").setValue(campo("DATA_VENCIMENTO_ORIGINAL").value());
    habilita(DBDateEdit3, false);
    if (DBEdit13->isEnabled() && DBEdit13->isVisible())
        DBEdit13->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter() {
    escreve(DBDateEdit4, true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit() {
    plat::Query& t = titulo();
    if (t.active() && t.editing() && campo("DESCONTO").isNull())
        campo("DESCONTO").setValue(plat::Value(plat::Currency()));
    AjustaDataDesconto();
}

void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    auto q = abreCom(
        QStringLiteral("SELECT ROUND(PKG_TITULO_RECEBER.VALOR_ABERTO(CAST(:CHAVE AS numeric)) * "
                       "TALDA_FIN.VALOR_INDICE(CAST(:INDICE AS numeric), "
                       "CAST(:VENCIMENTO AS timestamp)), 2) VALOR"),
        [&](plat::Query& c) {
            c.paramByName(QStringLiteral("CHAVE")).setValue(campo("CHAVE").value());
            c.paramByName(QStringLiteral("INDICE"))
                .setValue(campo("CODIGO_INDICE_LUCRO_PERDA").value());
            plat::Param& v = c.paramByName(QStringLiteral("VENCIMENTO"));
            v.setDataType(plat::FieldType::DateTime);
            v.setValue(campo("DATA_VENCIMENTO").value());
        });
    campo("VALOR_LUCRO_PERDA").setValue(q->field(0).value());
}

void TF_Titulo_Receber_Novo_Detalhe::criaLucroPerda() {
    auto* grade = new QGridLayout(TabSheet7);
    grade->addWidget(new QLabel(QStringLiteral("Moeda"), TabSheet7), 0, 0);
    DBLookupComboBox3 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox3"), TabSheet7);
    DBLookupComboBox3->setListSource(DS_IndiceLucroPerda.get(), QStringLiteral("CODIGO_INDICE"),
                                     QStringLiteral("DESCRICAO"));
    DBLookupComboBox3->setDataField(lista_->DS_Titulo_Receber.get(),
                                    QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"));
    grade->addWidget(DBLookupComboBox3, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Valor"), TabSheet7), 1, 0);
    auto* valor = new plat::DBText(QStringLiteral("DBText_VALOR_LUCRO_PERDA"), TabSheet7);
    valor->setDataField(lista_->DS_Titulo_Receber.get(), QStringLiteral("VALOR_LUCRO_PERDA"));
    grade->addWidget(valor, 1, 1);
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(2, 1);
}

}  // namespace receivables

// ------------------------------------------------------------------ boleto actions

namespace receivables {

namespace {

const char* const kSqlInstrucaoValor = R"SQL(SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER
  FROM TALDA_FIN.INSTRUCAO_TITULO I
  JOIN TALDA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA
 WHERE I.SEQUENCIAL_TITULO_RECEBER = :CHAVE
   AND C.CAMPO_MODIFICACAO = 'V'
   AND C.TIPO_COMPLEMENTO = 'N'
   AND C.ATUALIZA_TITULO = 1
   AND EXISTS (SELECT 1 FROM TALDA_FIN.TITULO_RECEBER_BOLETO B
                WHERE B.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER))SQL";

const char* const kSqlVerificaConversao = R"SQL(SELECT I.SEQUENCIAL_CONVERSAO
  FROM TALDA_FIN.ITEM_CONVERSAO_RECEBER I
 WHERE I.SEQUENCIAL_TITULO_RECEBER = :CHAVE
   AND I.TIPO_ITEM = 'D'
   AND I.ORIGEM = 'B')SQL";

const char* const kSqlRetiradaBanco =
    "SELECT PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(CAST(:CHAVE AS NUMERIC)) "
    "POSSUI_RETIRADA_BANCO FROM DUAL";

const char* const kSqlSituacaoNota = R"SQL(SELECT NF.SITUACAO, NF.NUMERO_DOCUMENTO
  FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R
  JOIN TALDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
  JOIN TALDA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :P_SEQUENCIAL_TITULO_RECEBER
 ORDER BY R.ID_RELACIONAMENTO_TITULO_RECEB, NF.ID_NOTA_FISCAL DESC
 LIMIT 1)SQL";

const char* const kHistorico =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor "
    "utilize a opção Complementar!";
const char* const kValorModificado =
    "Operação não permitida porque o valor original do título já foi modificado. Por favor "
    "utilize a opção Substituir ou Complementar!";
const char* const kSemBoletoComplemento =
    "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!";

void informa(const char* texto) {
    plat::messageDlg(QString::fromUtf8(texto), plat::MsgType::Information, plat::Btn::Ok);
}

plat::Database& banco() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::criaConsultasBoleto() {
    Q_InstrucaoValor =
        consulta(QStringLiteral("Q_InstrucaoValor"), QString::fromUtf8(kSqlInstrucaoValor));
    Q_VerficaConversao =
        consulta(QStringLiteral("Q_VerficaConversao"), QString::fromUtf8(kSqlVerificaConversao));
    Q_RetiradaBanco =
        consulta(QStringLiteral("Q_RetiradaBanco"), QString::fromUtf8(kSqlRetiradaBanco));
    qryTituloReceberBoleto->afterOpen = [](plat::DataSet& d) {
        if (plat::Field* f = d.findField(QStringLiteral("VALOR_BOLETO")))
            f->setDisplayFormat(QStringLiteral(",0.00"));
    };
}

void TF_Titulo_Receber_Novo_Detalhe::ligaBotoesBoleto() {
    btnVisualizaBoleto->onClick = [this](QWidget&) { btnVisualizaBoletoClick(); };
    btnEnvia->onClick = [this](QWidget&) { btnEnviaClick(); };
    btnNovoBoleto->onClick = [this](QWidget&) { btnNovoBoletoClick(); };
    btnComplementar->onClick = [this](QWidget&) { btnComplementarClick(); };
    btnSubstituirBoleto->onClick = [this](QWidget&) { btnSubstituirBoletoClick(); };
    btnVisualizaBoletoSerasa->onClick = [this](QWidget&) { btnVisualizaBoletoSerasaClick(); };
}

// The buttons keep their own rules in view mode too: they never change the
// title, only issue or show its boletos.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesBoleto() {
    plat::Query& t = titulo();
    bool liberado = false;
    if (t.active() && !t.isEmpty()) {
        const plat::Field& especie = campo("ID_ESPECIE_COBRANCA");
        const QString tipo =
            especie.isNull()
                ? QString()
                : frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"),
                                     QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                     QString(), especie.value())
                      .toString();
        const bool metodoA =
            frame::ConfigValue(QStringLiteral("CALCULO_FATURAMENTO")).toString().trimmed() ==
            QLatin1String("METODO_A");
        liberado = (!especie.isNull() && campo("SEQUENCIAL_NOTA_SAIDA").isNull() && metodoA) ||
                   tipo == QLatin1String("CO") || campo("ORIGEM").asString() == QLatin1String("F");
    }
    for (QWidget* b : std::initializer_list<QWidget*>{btnVisualizaBoleto, btnEnvia, btnNovoBoleto,
                                                      btnComplementar, btnSubstituirBoleto})
        b->setEnabled(liberado);
}

void TF_Titulo_Receber_Novo_Detalhe::RestringeBoletoAutorizado() {
    plat::Query& t = titulo();
    if (!t.active() || t.isEmpty() || !preenchido(campo("SUPPLIER_CODIGO_AUTORIZACAO")))
        return;
    frame::SetControlsEnabled(pnlBoletoBotao, false);
    btnVisualizaBoleto->setEnabled(true);
    btnEnvia->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double p_sequencial_titulo_receber) {
    plat::Query q;
    q.sql().setText(QString::fromUtf8(kSqlSituacaoNota));
    q.paramByName(QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"))
        .setAsInteger(qint64(p_sequencial_titulo_receber));
    q.open();
    if (q.isEmpty() || q.fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("A"))
        return;
    const QString texto = QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") +
                          q.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).asString() +
                          QStringLiteral(" estiver Autorizada!");
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw plat::Error(texto);
    plat::messageDlg(texto + QStringLiteral(" Por favor, verifique!"), plat::MsgType::Error,
                     plat::Btn::Ok);
    throw plat::SilentAbort();
}

bool TF_Titulo_Receber_Novo_Detalhe::semBoletoPerguntaSeGera() {
    if (!qryTituloReceberBoleto->isEmpty())
        return false;
    if (plat::messageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"),
                         plat::MsgType::Warning, plat::Btn::YesNo) == plat::mrYes)
        btnNovoBoleto->click();
    return true;
}

bool TF_Titulo_Receber_Novo_Detalhe::possuiHistoricoRecebimento() {
    abreConsulta(*Q_Baixa);
    return Q_Baixa->active() && !Q_Baixa->isEmpty();
}

bool TF_Titulo_Receber_Novo_Detalhe::valorOriginalModificado() {
    abreConsulta(*Q_InstrucaoValor);
    return !Q_InstrucaoValor->isEmpty();
}

bool TF_Titulo_Receber_Novo_Detalhe::nascidoDeBoleto() {
    abreConsulta(*Q_VerficaConversao);
    return !Q_VerficaConversao->isEmpty();
}

qint64 TF_Titulo_Receber_Novo_Detalhe::retiradaBanco() {
    abreConsulta(*Q_RetiradaBanco);
    return Q_RetiradaBanco->fieldByName(QStringLiteral("POSSUI_RETIRADA_BANCO")).asInteger();
}

// Outside view mode a title being edited is saved first, then edited again.
void TF_Titulo_Receber_Novo_Detalhe::gravaSeEditando() {
    plat::Query& t = titulo();
    if (modoConsulta_ || !t.active() || !t.editing())
        return;
    Grava();
    if (t.active() && !t.isEmpty() && !t.editing())
        t.edit();
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick() {
    if (!btnVisualizaBoleto->isEnabled())
        return;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (semBoletoPerguntaSeGera())
        return;
    VerificaSituacaoNota(campo("CHAVE").asFloat());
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

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick() {
    if (!btnEnvia->isEnabled())
        return;
    if (semBoletoPerguntaSeGera())
        return;
    VerificaSituacaoNota(campo("CHAVE").asFloat());
    if (plat::messageDlg(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query& b = *qryTituloReceberBoleto;
    b.first();
    // The stored name may hold a path or characters a file name cannot.
    QString nome = frame::NomeArquivoValido(
        b.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString().trimmed());
    if (nome.isEmpty())
        nome = QStringLiteral("boleto_") + campo("CHAVE").asString() + QStringLiteral(".pdf");
    const QString caminho = frame::DiretorioTemporario() + nome;
    {
        QFile f(caminho);
        const QByteArray pdf = b.fieldByName(QStringLiteral("BOLETO_IMPRESSO")).asBytes();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size())
            throw plat::Error(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
    }
    auto entidade = std::make_shared<frame::TEntidade>();
    entidade->idEntidade = campo("ID_ENTIDADE").asInteger();
    auto tag = [&](const char* variavel, const QString& valor) {
        entidade->adicionarTag(plat::Value(QString::fromLatin1(variavel)), plat::Value(valor));
    };
    for (const char* c : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP",
                          "EMPRESA_UF", "EMPRESA_CIDADE"})
        tag(QByteArray("<" + QByteArray(c) + ">").constData(), campo(c).asString());
    tag("<LISTA_ANEXO>", nome);
    tag("<CLIENTE_CNPJ>", campo("CLIENTE_CNPJ").asString());
    tag("<CLIENTE_RAZAO_SOCIAL>", campo("RAZAO_SOCIAL_CLIENTE").asString());
    tag("<RAZAO_SOCIAL_REPRESENTANTE>", campo("RAZAO_SOCIAL_REPRESENTANTE").asString());
    tag("<TITULO_NUMERO_NOTA>", campo("NOTA_SAIDA").asString());
    tag("<TITULO_DATA_VENCIMENTO>", campo("DATA_VENCIMENTO").asString());
    for (const char* vazia :
         {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
          "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
          "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>",
          "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        tag(vazia, QString());

    auto* notify = plat::Form::create<frame::TF_Notify>(this);
    try {
        notify->gerenciarNotificacoes(QStringLiteral("TALDA_VEN.ENTIDADE"), {entidade}, true,
                                      campo("CODIGO_EMPRESA").asInteger(), 1);
        frame::TAnexo anexo;
        anexo.caminhoArquivo = caminho;
        anexo.nomeArquivo = nome;
        anexo.tamanhoArquivo = frame::TF_Notify::getTamanhoArquivoFormatado(caminho);
        anexo.idEntidade = 0;
        notify->adicionarAnexo(anexo, 0);
        abreConsulta(*Q_Parametro);
        if (!Q_Parametro->isEmpty() &&
            Q_Parametro->fieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO")).asInteger() == 1) {
            plat::Query texto;
            texto.sql().setText(QStringLiteral(
                "SELECT ASSUNTO, MENSAGEM FROM TALDA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = "
                ":ID_AUTO_TEXTO AND ID_PROCESSO_NOTIFICACAO = 1"));
            texto.paramByName(QStringLiteral("ID_AUTO_TEXTO"))
                .setAsInteger(
                    Q_Parametro->fieldByName(QStringLiteral("ID_AUTO_TEXTO")).asInteger());
            texto.open();
            if (!texto.isEmpty()) {
                notify->edtAssunto->setText(
                    texto.fieldByName(QStringLiteral("ASSUNTO")).asString());
                notify->meMensagens->appendPlainText(
                    texto.fieldByName(QStringLiteral("MENSAGEM")).asString());
            }
        }
        notify->showModal();
    } catch (...) {
        notify->release();
        throw;
    }
    notify->release();
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick() {
    if (!btnNovoBoleto->isEnabled())
        return;
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        novoBoletoLote();
        return;
    }
    gravaSeEditando();
    VerificaSituacaoNota(campo("CHAVE").asFloat());
    if (possuiHistoricoRecebimento()) {
        informa(kHistorico);
        return;
    }
    if (valorOriginalModificado()) {
        informa(kValorModificado);
        return;
    }
    const plat::Field& correspondente = campo("SEQ_CONTA_CORRESPONDENTE");
    const qint64 conta = correspondente.isNull() ? campo("SEQUENCIAL_CONTA_CORRENTE").asInteger()
                                                 : correspondente.asInteger();
    if (!frame::BoletoHomologado(campo("NUMERO_CONTA").asString(), true,
                                 campo("ID_ESPECIE_COBRANCA").asInteger(), conta))
        return;
    auto* dialogo = plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    bool gerado = false;
    try {
        dialogo->setSequencialTitulo(campo("CHAVE").asFloat());
        dialogo->habilitaOpcaoValorDocumento(
            !Q_ParametrosVenda->isEmpty() &&
            Q_ParametrosVenda->fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))
                    .asInteger() == 1);
        dialogo->showModal();
        gerado = dialogo->getNovoBoletoGerado();
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
    if (gerado)
        abreConsulta(*qryTituloReceberBoleto);
}

// The titles ticked in the list that have no boleto yet, each checked, the
// dialog shown for the first and driven with its answers for the others.
void TF_Titulo_Receber_Novo_Detalhe::novoBoletoLote() {
    gravaSeEditando();
    TF_Titulo_Receber_Novo& l = lista();
    plat::Query& q = titulo();
    l.view_TituloReceber->beginUpdate();
    boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto* dialogo = nullptr;
    auto libera = [&] {
        if (dialogo)
            dialogo->release();
        dialogo = nullptr;
        l.view_TituloReceber->endUpdate();
    };
    try {
        dialogo = plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
        for (q.first(); !q.eof(); q.next()) {
            if (campo("check").asInteger() != 1 || campo("QTDE_BOLETOS").asInteger() != 0)
                continue;
            const double chave = campo("CHAVE").asFloat();
            bool falhou = false;
            auto falha = [&](const QString& msg) {
                l.InsereInconsistencia(chave, msg);
                falhou = true;
            };
            apagaInconsistencias(chave);
            if (campo("TIPO_COBRANCA").asString() != QLatin1String("CO")) {
                falha(
                    QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie "
                                   "Cobrança do Tipo Cobrança!"));
                continue;
            }
            if (!campo("DATA_BAIXA").isNull()) {
                falha(QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
                continue;
            }
            try {
                VerificaSituacaoNota(chave);
            } catch (const std::exception& e) {
                falha(QString::fromUtf8(e.what()));
            }
            if (possuiHistoricoRecebimento())
                throw plat::Error(QString::fromUtf8(kHistorico));
            if (valorOriginalModificado())
                throw plat::Error(QString::fromUtf8(kValorModificado));
            if (campo("SEQUENCIAL_CONTA_CORRENTE").asFloat() <= 0) {
                // Not a homologation problem; one an earlier title met stays.
                falha(QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!"));
                continue;
            }
            const plat::Field& correspondente = campo("SEQ_CONTA_CORRESPONDENTE");
            const qint64 conta = correspondente.isNull()
                                     ? campo("SEQUENCIAL_CONTA_CORRENTE").asInteger()
                                     : correspondente.asInteger();
            if (!frame::BoletoHomologado(campo("NUMERO_CONTA").asString(), false,
                                         campo("ID_ESPECIE_COBRANCA").asInteger(), conta)) {
                vErroHomologacao = true;
                const QString numero =
                    frame::LookupValue(QStringLiteral("TALDA_FIN.CONTA_CORRENTE"),
                                       QStringLiteral("NUMERO_CONTA"),
                                       QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(),
                                       campo("SEQUENCIAL_CONTA_CORRENTE").value())
                        .toString();
                falha(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a "
                                     "conta \" ") +
                      numero + QStringLiteral(" \", espécie de cobrança ") +
                      plat::fmt::formatFloat(QStringLiteral("00000"),
                                             campo("ID_ESPECIE_COBRANCA").asFloat()) +
                      QStringLiteral(" e não será possível a emissão do boleto, por favor, "
                                     "contacte o administrador do sistema!"));
                continue;
            }
            if (!falhou)
                emiteBoletoLinha(dialogo);
        }
    } catch (...) {
        libera();
        throw;
    }
    libera();
}

void TF_Titulo_Receber_Novo_Detalhe::emiteBoletoLinha(
    boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto*& dialogo) {
    TF_Titulo_Receber_Novo& l = lista();
    const double chave = campo("CHAVE").asFloat();
    try {
        if (!dialogo)
            dialogo = plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
        dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
        dialogo->setSequencialTitulo(chave);
        if (vMostrouTelaImpressaoBoleto) {
            dialogo->edtDataBase->setDate(l.ImpressaoBoletoDataBase.date());
            dialogo->mmJustificativa->setText(l.ImpressaoBoletoJustificativa);
            dialogo->rdgValorDocumento->setItemIndex(l.ImpressaoBoletoValorDocumento);
            if (l.ImprimeVisualiza == QLatin1String("V"))
                dialogo->B_VisualizaClick();
            else
                dialogo->B_ImprimeClick();
            dialogo->B_Sair->click();
        } else {
            vMostrouTelaImpressaoBoleto = true;
            dialogo->HabilitaDesabilitaComponentes(l.BoletosNovos > 0);
            dialogo->showModal();
        }
    } catch (const plat::SilentAbort&) {
        if (dialogo)
            dialogo->release();
        dialogo = nullptr;
    } catch (const std::exception& e) {
        l.InsereInconsistencia(chave, QString::fromUtf8(e.what()));
        if (dialogo)
            dialogo->release();
        dialogo = nullptr;
    }
}

void TF_Titulo_Receber_Novo_Detalhe::abreDialogoComplementar(const QString& origem) {
    auto* dialogo =
        plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(this);
    try {
        dialogo->v_origem_processo = origem;
        if (origem == QLatin1String("S"))
            dialogo->setCaption(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
        dialogo->showModal();
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
    // In view mode the title is not touched: no edit, no open-value refresh.
    plat::Query& t = titulo();
    if (!modoConsulta_ && t.active() && !t.isEmpty()) {
        if (!t.editing())
            t.edit();
        plat::Query aberto;
        aberto.sql().setText(
            QStringLiteral("SELECT PKG_TITULO_RECEBER.VALOR_ABERTO(CAST(:CHAVE AS NUMERIC)) "
                           "VALOR_ABERTO FROM DUAL"));
        aberto.paramByName(QStringLiteral("CHAVE")).setAsInteger(campo("CHAVE").asInteger());
        aberto.open();
        campo("VALOR_ABERTO").setValue(aberto.fieldByName(QStringLiteral("VALOR_ABERTO")).value());
    }
    FormShow();
}

void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick() {
    if (qryTituloReceberBoleto->isEmpty()) {
        informa(kSemBoletoComplemento);
        return;
    }
    VerificaSituacaoNota(campo("CHAVE").asFloat());
    if (nascidoDeBoleto()) {
        plat::messageDlg(QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título "
                                        "que foi originado de um Boleto Substituto ou "
                                        "Complementar! "),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    if (!possuiHistoricoRecebimento()) {
        informa(
            "Operação não permitida porque o título não possui histórico de recebimento! Por "
            "favor utilize a opção Substituir!");
        return;
    }
    if (retiradaBanco() == 1 && campo("VALOR_ATUALIZADO").asCurrency() > plat::Currency()) {
        abreDialogoComplementar(QStringLiteral("C"));
        return;
    }
    plat::messageDlg(
        QStringLiteral("Operação não permitida! O título não possui a instrução (") +
            Q_ParametrosVenda->fieldByName(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"))
                .asString() +
            QStringLiteral(") de retirada do banco, ou já está baixado. Por favor verifique!"),
        plat::MsgType::Information, plat::Btn::Ok);
}

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick() {
    if (qryTituloReceberBoleto->isEmpty()) {
        informa(kSemBoletoComplemento);
        return;
    }
    VerificaSituacaoNota(campo("CHAVE").asFloat());
    if (nascidoDeBoleto()) {
        plat::messageDlg(QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título "
                                        "que foi originado de um Boleto Substituto ou "
                                        "Complementar! "),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    if (possuiHistoricoRecebimento()) {
        informa(kHistorico);
        return;
    }
    const qint64 retirada = retiradaBanco();
    const bool aberto = campo("VALOR_ATUALIZADO").asCurrency() > plat::Currency();
    if (retirada == 1 && aberto) {
        abreDialogoComplementar(QStringLiteral("S"));
    } else if (retirada != 0 && !aberto) {
        informa("Operação não permitida porque o título já foi baixado. Por favor verifique!");
    } else if (retirada == 0) {
        plat::messageDlg(
            QStringLiteral("Operação não permitida! O título não possui a instrução (") +
                Q_ParametrosVenda->fieldByName(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"))
                    .asString() +
                QStringLiteral(") de retirada do banco. Por favor verifique!"),
            plat::MsgType::Information, plat::Btn::Ok);
    }
}

// The notice item's boleto through a temporary title that the package makes
// and commits; the title goes and the item is reset afterwards, also when
// the issue fails, so that no temporary title is left behind.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick() {
    if (!btnVisualizaBoletoSerasa->isEnabled())
        return;
    plat::Query& s = *Q_BoletoSerasa;
    if (!s.active() || s.isEmpty())
        return;
    if (s.fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull() &&
        s.fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).isNull()) {
        plat::messageDlg(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a "
                                        "remessa ") +
                             s.fieldByName(QStringLiteral("NUMERO_REMESSA")).asString() +
                             QStringLiteral(" ainda não foi fechada. Por favor, verifique!"),
                         plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    const qint64 item = s.fieldByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).asInteger();
    const QDateTime dataBase = s.fieldByName(QStringLiteral("DATA_BASE")).asDateTime();
    plat::Database& db = banco();
    if (!db.inTransaction())
        db.startTransaction();
    qint64 gerado = 0;
    try {
        plat::Query gera;
        gera.sql().setText(QStringLiteral(
            "SELECT PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(CAST(:ID_SERASA_PEFIN_ITEM AS "
            "NUMERIC)) "
            "SEQUENCIAL_TITULO_GERADO FROM DUAL"));
        gera.paramByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).setAsInteger(item);
        gera.open();
        gerado = gera.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_GERADO")).asInteger();
        db.commit();

        s.close();
        s.open();
        s.locate(QStringLiteral("ID_SERASA_PEFIN_ITEM"), {plat::Value(item)});
        frame::ClearInList(10);
        frame::AddToInList(10, plat::Value(gerado));
        auto* servico = plat::Form::create<boleto::TF_eDocImpressaoBoleto>(this);
        try {
            servico->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
            servico->ID_SERASA_PEFIN_ITEM = double(item);
            servico->Imprimir = 0;
            servico->Empresa = campo("CODIGO_EMPRESA").asFloat();
            boleto::EmiteBoleto(*servico, QStringLiteral("M"), QStringLiteral("N"), 0, dataBase,
                                QString(), true, true, false);
        } catch (...) {
            servico->release();
            throw;
        }
        servico->release();

        db.startTransaction();
        s.edit();
        s.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_GERADO")).clear();
        s.post();
        s.applyUpdates();
        plat::Query apaga;
        apaga.sql().setText(QStringLiteral(
            "DELETE FROM TALDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        apaga.paramByName(QStringLiteral("CHAVE")).setAsInteger(gerado);
        apaga.execSql();
        db.commit();
        s.commitUpdates();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        if (s.active()) {
            if (s.editing())
                s.cancel();
            s.cancelUpdates();
        }
        if (gerado != 0)
            descartaTituloSerasa(item, gerado);
        throw;
    }
}

}  // namespace receivables

namespace receivables {

// Its own transaction: the item is reset and the temporary title deleted even
// when the issue failed after the package committed them.
void TF_Titulo_Receber_Novo_Detalhe::descartaTituloSerasa(qint64 item, qint64 titulo) {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    try {
        db.startTransaction();
        plat::Query item_;
        item_.sql().setText(
            QStringLiteral("UPDATE TALDA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL "
                           "WHERE ID_SERASA_PEFIN_ITEM = :ID_SERASA_PEFIN_ITEM "
                           "AND SEQUENCIAL_TITULO_GERADO = :SEQUENCIAL_TITULO_GERADO"));
        item_.paramByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).setAsInteger(item);
        item_.paramByName(QStringLiteral("SEQUENCIAL_TITULO_GERADO")).setAsInteger(titulo);
        item_.execSql();
        plat::Query apaga;
        apaga.sql().setText(QStringLiteral(
            "DELETE FROM TALDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        apaga.paramByName(QStringLiteral("CHAVE")).setAsInteger(titulo);
        apaga.execSql();
        db.commit();
    } catch (...) {
        // The first failure is the one the user must see.
        if (db.inTransaction())
            db.rollback();
    }
}

}  // namespace receivables

// ------------------------------------------------------------------ approval and instalments

namespace receivables {

namespace {

const QString kEnviar = QStringLiteral("Enviar Aprovação");
const QString kRetornar = QStringLiteral("Retornar Edição");
const QString kDicaEnviar = QStringLiteral("Enviar Título para Aprovação");
const QString kDicaRetornar = QStringLiteral("Retornar Enviar Título Edição");

// A colour as Windows stores it: red in the low byte, blue in the high one.
QColor corWindows(quint32 valor) {
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao() {
    if (!isVisible())
        return;
    const plat::Query& t = titulo();
    const bool exige =
        Q_Parametros->active() && !Q_Parametros->isEmpty() &&
        Q_Parametros->fieldByName(QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS")).asInteger() == 1;
    const bool mostra = exige && t.active() && !t.isEmpty() && campo("MANUAL").asInteger() == 1 &&
                        DBRadioGroup1->itemIndex() == 0;
    B_EnviarAprovacao->setVisible(mostra);
    pnlSituacaoAprovacao->setVisible(mostra);
    if (!mostra)
        return;
    PintaSituacaoAprovacao();
    const QString situacao = campo("SITUACAO_APROVACAO").asString().trimmed();
    const bool pendente = situacao.isEmpty() || situacao == QLatin1String("P");
    B_EnviarAprovacao->setText(pendente ? kEnviar : kRetornar);
    B_EnviarAprovacao->setHint(pendente ? kDicaEnviar : kDicaRetornar);
}

void TF_Titulo_Receber_Novo_Detalhe::PintaSituacaoAprovacao() {
    Label36->setCaption(QStringLiteral("Aprovação"));
    QString situacao = campo("SITUACAO_APROVACAO").asString().trimmed();
    if (situacao.isEmpty())
        situacao = QStringLiteral("P");
    QColor texto = Qt::white;
    QColor fundo;
    if (situacao == QLatin1String("N")) {
        texto = Qt::black;
        fundo = QColor(255, 255, 0);
    } else if (situacao == QLatin1String("A")) {
        fundo = corWindows(1023488);
    } else if (situacao == QLatin1String("R")) {
        Label36->setCaption(QStringLiteral("Reprovação"));
        fundo = QColor(255, 0, 0);
    } else {
        fundo = corWindows(14972971);
    }
    pnlSituacaoAprovacao->setColor(fundo);
    if (auto* descricao =
            pnlSituacaoAprovacao->findChild<QLabel*>(QStringLiteral("DBTextSituacaoAprovacao"))) {
        QPalette p = descricao->palette();
        p.setColor(QPalette::WindowText, texto);
        descricao->setPalette(p);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick() {
    if (modoConsulta_ || !B_EnviarAprovacao->isEnabled())
        return;
    plat::Query& t = titulo();
    if (!t.active() || t.isEmpty())
        return;
    if (t.editing()) {
        if (frame::IsDataSetModified(&t) && !modoDevolucao())
            Grava();
        if (t.active() && !t.isEmpty() && !t.editing())
            t.edit();
    }
    if (!campo("DATA_BAIXA").isNull()) {
        plat::messageDlg(QStringLiteral("Operação não permitida! O Título já foi baixado."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    const QString situacao = campo("SITUACAO_APROVACAO").asString().trimmed();
    if (situacao == QLatin1String("N")) {
        plat::messageDlg(QStringLiteral("Existem Solicitações Pendentes de Aprovação para este "
                                        "Título! Aguarde passar pelo processo de Aprovação para "
                                        "Reabrir e realizar novas alterações!."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    const bool envio = B_EnviarAprovacao->text() == kEnviar;
    const QString pergunta =
        situacao == QLatin1String("A")
            ? QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
            : QStringLiteral("Deseja ") +
                  (envio ? QStringLiteral("Enviar para Aprovação")
                         : QStringLiteral("Retornar para Edição")) +
                  QStringLiteral(" o Título à Receber?");
    if (plat::messageDlg(pergunta, plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    const QString nova = envio ? QStringLiteral("N") : QStringLiteral("P");
    try {
        const qint64 chave = campo("CHAVE").asInteger();
        plat::Query u;
        u.sql().setText(QStringLiteral(
            "UPDATE TALDA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :SITUACAO_APROVACAO, "
            "DATA_APROVACAO = NULL, USUARIO_APROVACAO = NULL "
            "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
        u.paramByName(QStringLiteral("SITUACAO_APROVACAO")).setAsString(nova);
        u.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsInteger(chave);
        u.execSql();
        // The block ended in COMMIT: whatever the session holds goes too.
        plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
        if (db.inTransaction())
            db.commit();
        if (envio)
            lista().GeraRelatorio(1, frame::ServerNow().date(), double(chave));

        B_EnviarAprovacao->setText(envio ? kRetornar : kEnviar);
        B_EnviarAprovacao->setHint(envio ? kDicaRetornar : kDicaEnviar);
        if (!t.editing())
            t.edit();
        campo("SITUACAO_APROVACAO").setAsString(nova);
        campo("DESCRICAO_SITUACAO_APROVACAO")
            .setAsString(envio ? QStringLiteral("Aguardando Aprovação")
                               : QStringLiteral("Pendente"));
        campo("USUARIO_APROVA").clear();
        campo("DATA_APROVA").clear();
        campo("SITUACAO_APROVA").setAsString(nova);
        PintaSituacaoAprovacao();
        LiberaEdicao(!envio);
    } catch (const plat::SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const plat::Error*>(&e);
        plat::messageDlg(
            QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") +
                (erro ? erro->message() : QString::fromUtf8(e.what())),
            plat::MsgType::Error, plat::Btn::Ok);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick() {
    if (modoConsulta_ || !b_parcela->isEnabled())
        return;
    plat::Query& t = titulo();
    if (!t.active() || t.isEmpty())
        return;
    if (DBEdit4->text().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Valor deve ser digitado !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        DBEdit4->setFocus();
        return;
    }
    if (t.editing())
        Grava();
    TF_GerarParcelasContasReceber& parcelas = *F_GerarParcelasContasReceber;
    parcelas.Label3->setCaption(campo("DATA_VENCIMENTO_ORIGINAL")
                                    .asDateTime()
                                    .date()
                                    .toString(QStringLiteral("dd/MM/yyyy")));
    parcelas.Label7->setCaption(
        plat::fmt::formatFloat(QStringLiteral("##,###,##0.00"), campo("VALOR").asCurrency()));
    parcelas.Edit1->setText(QStringLiteral("1"));
    parcelas.pnlValorContrato->setVisible(false);
    parcelas.RadioGroup1->setItemIndex(1);
    parcelas.showModal();

    const qint64 chave = parcelas.v_new_sequencial != 0 ? qint64(parcelas.v_new_sequencial)
                                                        : campo("CHAVE").asInteger();
    t.close();
    t.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    t.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    t.open();
    if (!t.isEmpty())
        t.edit();
    PageControl1->setActivePage(TabSheet1);
    DBDateEdit2->setFocus();
    gerou_parcela = 1;
}

}  // namespace receivables

// ------------------------------------------------------------------ instructions and notes

namespace receivables {

namespace {

const char* const kSqlInstrucoesDoTitulo = R"SQL(SELECT /*PRG #4050*/
       IT.DATA,
       IT.DATA_CRIACAO,
       IT.CODIGO_INSTRUCAO_COBRANCA,
       IT.USUARIO,
       IT.COMPLEMENTO,
       IT.SEQUENCIAL_INSTRUCAO_RECEBER,
       IT.SEQUENCIAL_TITULO_RECEBER,
       IT.SITUACAO_APROVACAO,
       IT.ID_BOLETIM_OCORRENCIA_DEV,
       IT.OBSERVACAO,
       IT.USUARIO_CRIACAO USERNAME,
       SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,
       IC.DESCRICAO,
       IC.NECESSITA_APROVACAO,
       IC.CAMPO_MODIFICACAO,
       R.NUMERO_REMESSA,
       R.DATA DATA_REMESSA,
       RT.SEQUENCIAL_RETORNO,
       RT.DATA DATA_RETORNO,
       V.USUARIO USUARIO_VISTO,
       V.DATA DATA_VISTO,
       A.USUARIO USUARIO_APROVACAO,
       A.DATA DATA_APROVACAO
  FROM TALDA_FIN.INSTRUCAO_TITULO IT
  JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA
  LEFT JOIN TALDA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA
  LEFT JOIN TALDA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO
  LEFT JOIN LATERAL (SELECT P.USUARIO, TO_CHAR(P.DATA, 'DD/MM/YYYY HH24:MI:SS') DATA
                       FROM TALDA_FIN.TITULO_PAGAR_APROVACAO P
                      WHERE P.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER
                        AND P.TIPO = 'V'
                      ORDER BY P.DATA DESC
                      LIMIT 1) V ON TRUE
  LEFT JOIN LATERAL (SELECT P.USUARIO, TO_CHAR(P.DATA, 'DD/MM/YYYY HH24:MI:SS') DATA
                       FROM TALDA_FIN.TITULO_PAGAR_APROVACAO P
                      WHERE P.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER
                        AND P.TIPO = 'A'
                      ORDER BY P.DATA DESC
                      LIMIT 1) A ON TRUE
 WHERE IT.SEQUENCIAL_TITULO_RECEBER = :sequencial
 ORDER BY IT.DATA_CRIACAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER)SQL";

const char* const kSqlInstrucaoInclui = R"SQL(INSERT INTO TALDA_FIN.INSTRUCAO_TITULO
       (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO,
        COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)
VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO,
        :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO))SQL";

const char* const kSqlInstrucaoAltera =
    "UPDATE TALDA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO "
    "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER";

const char* const kSqlInstrucaoExclui =
    "DELETE FROM TALDA_FIN.INSTRUCAO_TITULO "
    "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER";

const char* const kSqlTituloRelido = R"SQL(SELECT /*PRG #4050*/
       TR.*,
       B.NOME NOME_BANCO,
       CC.NUMERO_CONTA,
       CC.NOME NOME_CONTA_CORRENTE,
       BC.NOME NOME_BANCO_CORRESPONDENTE,
       CCC.NUMERO_CONTA NUMERO_CONTA_CORRES,
       CCC.NOME NOME_CONTA_CORRES,
       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
       PKG_TITULO_RECEBER.VALOR_ATUALIZADO(CAST(:sequencial AS NUMERIC)) VALOR_ATUALIZADO
  FROM TALDA_FIN.TITULO_RECEBER TR
  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO
  LEFT JOIN TALDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA
  LEFT JOIN TALDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TALDA_FIN.BANCO BC ON BC.CODIGO_BANCO = TR.BANCO_CORRESPONDENTE
  LEFT JOIN TALDA_FIN.CONTA_CORRENTE CCC ON CCC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE
 WHERE TR.SEQUENCIAL_TITULO_RECEBER = :sequencial)SQL";

const char* const kSqlObservacoesDoTitulo = R"SQL(SELECT /*PRG #4050*/
       O.ID_TITULO_RECEBER_OBSERVACAO,
       O.SEQUENCIAL_TITULO_RECEBER,
       O.OBSERVACAO1 DIA,
       O.OBSERVACAO2 N_NOTA,
       O.OBSERVACAO3 SERIE,
       O.OBSERVACAO4 VALOR
  FROM TALDA_FIN.TITULO_RECEBER_OBSERVACAO O
 WHERE O.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
 ORDER BY O.ID_TITULO_RECEBER_OBSERVACAO)SQL";

const char* const kSqlComentariosDoTitulo = R"SQL(SELECT C.DATA_OCORRENCIA,
       C.DATA_PROX_OCORRENCIA,
       C.COMENTARIO,
       C.USUARIO,
       C.ID_COMENTARIO_TITULO_RECEBER,
       C.SEQUENCIAL_TITULO_RECEBER,
       C.ID_OCORRENCIA_TITULO_RECEBER,
       C.SEQUENCIAL_CHEQUE_PRE
  FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C
 WHERE C.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER
 ORDER BY C.DATA_OCORRENCIA DESC, C.ID_COMENTARIO_TITULO_RECEBER DESC)SQL";

const char* const kSqlParametroVendaComentario =
    R"SQL(SELECT V.BO_PERMITE_USUARIO_EXCLUIR, V.BO_PERMITE_OUTROS_EXCLUIR, U.USUARIO
  FROM TALDA_VEN.PARAMETROS V
  LEFT JOIN TALDA_VEN.PARAMETROS_USUARIO_COBRANCA U
    ON U.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND U.USUARIO = SESSION_USER
 WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

const char* const kMsgDevolucaoFinanceira =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
    "(Devolução Financeira) para efetuar a manutenção da instrução.";

void notasErro(const QString& texto) {
    plat::messageDlg(texto, plat::MsgType::Error, plat::Btn::Ok);
    throw plat::SilentAbort();
}

bool notasPodeFocar(QWidget* w) {
    return w && w->isEnabled() && !w->isHidden() && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::criaConsultasNotas() {
    Q_Instrucao->sql().setText(QString::fromUtf8(kSqlInstrucoesDoTitulo));
    Upd_Instrucao = std::make_unique<plat::UpdateSql>();
    Upd_Instrucao->insertSql().setText(QString::fromUtf8(kSqlInstrucaoInclui));
    Upd_Instrucao->modifySql().setText(QString::fromUtf8(kSqlInstrucaoAltera));
    Upd_Instrucao->deleteSql().setText(QString::fromUtf8(kSqlInstrucaoExclui));
    Q_Instrucao->setCachedUpdates(true);
    Q_Instrucao->setUpdateObject(Upd_Instrucao.get());
    DSQ_Instrucao_Titulo = std::make_unique<plat::DataSource>(Q_Instrucao.get());
    Q_Instrucao->beforeOpen = [this](plat::DataSet&) {
        if (titulo().active())
            Q_Instrucao->paramByName(QStringLiteral("sequencial")).setValue(campo("CHAVE").value());
    };
    Q_Instrucao->afterOpen = [this](plat::DataSet& d) {
        aprovacaoPagamento_ =
            int(frame::ConfigValue(QStringLiteral("APROVACAO_PAGAMENTO")).toInt());
        d.fieldByName(QStringLiteral("DATA")).setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
        Q_InstrucaoAfterScroll();
    };
    Q_Instrucao->afterScroll = [this](plat::DataSet&) { Q_InstrucaoAfterScroll(); };
    Q_Instrucao->afterInsert = [this](plat::DataSet& d) { instrucaoDepoisIncluir(d); };
    Q_Instrucao->beforePost = [this](plat::DataSet& d) { instrucaoAntesGravar(d); };
    Q_Instrucao->afterPost = [this](plat::DataSet&) {
        const plat::Field& indice = campo("CODIGO_INDICE");
        const bool outraMoeda =
            !indice.isNull() &&
            indice.asInteger() != frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL")).toInt();
        DBTextMoeda1->setVisible(outraMoeda);
        DBTextMoeda2->setVisible(outraMoeda);
        Q_InstrucaoAfterScroll();
    };
    Q_Instrucao->afterCancel = [this](plat::DataSet&) { Q_InstrucaoAfterScroll(); };
    Q_Instrucao->beforeDelete = [this](plat::DataSet& d) { instrucaoAntesExcluir(d); };

    Q_Observacao->sql().setText(QString::fromUtf8(kSqlObservacoesDoTitulo));
    Upd_Observacao = std::make_unique<plat::UpdateSql>();
    Upd_Observacao->insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
        "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) "
        "VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, "
        ":VALOR)"));
    Upd_Observacao->modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.TITULO_RECEBER_OBSERVACAO SET SEQUENCIAL_TITULO_RECEBER = "
        ":SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = "
        ":SERIE, OBSERVACAO4 = :VALOR WHERE ID_TITULO_RECEBER_OBSERVACAO = "
        ":OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Upd_Observacao->deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.TITULO_RECEBER_OBSERVACAO WHERE "
                       "ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Q_Observacao->setCachedUpdates(true);
    Q_Observacao->setUpdateObject(Upd_Observacao.get());
    DS_Observacao = std::make_unique<plat::DataSource>(Q_Observacao.get());
    Q_Observacao->afterOpen = [this](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
        // Typed straight into the grid, except while only viewing.
        DBGrid3->setReadOnly(modoConsulta_);
    };
    Q_Observacao->afterInsert = [this](plat::DataSet& d) { observacaoDepoisIncluir(d); };
    Q_Observacao->afterPost = [this](plat::DataSet& d) { observacaoDepoisGravar(d); };

    Q_Comentario =
        consulta(QStringLiteral("Q_Comentario"), QString::fromUtf8(kSqlComentariosDoTitulo));
    Upd_Comentario = std::make_unique<plat::UpdateSql>();
    Upd_Comentario->insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.COMENTARIO_TITULO_RECEBER (DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, "
        "COMENTARIO, USUARIO, ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
        "ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE) VALUES (:DATA_OCORRENCIA, "
        ":DATA_PROX_OCORRENCIA, :COMENTARIO, :USUARIO, :ID_COMENTARIO_TITULO_RECEBER, "
        ":SEQUENCIAL_TITULO_RECEBER, :ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE)"));
    Upd_Comentario->modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.COMENTARIO_TITULO_RECEBER SET DATA_OCORRENCIA = :DATA_OCORRENCIA, "
        "DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA, COMENTARIO = :COMENTARIO, USUARIO = "
        ":USUARIO, ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER, "
        "SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, ID_OCORRENCIA_TITULO_RECEBER = "
        ":ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE WHERE "
        "ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Upd_Comentario->deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER WHERE "
                       "ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Q_Comentario->setCachedUpdates(true);
    Q_Comentario->setUpdateObject(Upd_Comentario.get());
    Ds_Comentario = std::make_unique<plat::DataSource>(Q_Comentario.get());
    Q_Comentario->afterInsert = [this](plat::DataSet& d) { comentarioDepoisIncluir(d); };
    Q_Comentario->afterScroll = [this](plat::DataSet& d) {
        const bool linha = d.active() && !d.isEmpty();
        habilita(b_Mod_Comentario, linha);
        habilita(b_Del_comentario, linha);
    };
    Q_Comentario->afterOpen = Q_Comentario->afterScroll;
    QParametroVenda = consulta(QStringLiteral("QParametroVenda"),
                               QString::fromUtf8(kSqlParametroVendaComentario));
}

void TF_Titulo_Receber_Novo_Detalhe::criaAbasNotas() {
    auto botoesAo = [](QWidget* aba, QLayout* layout,
                       std::initializer_list<std::pair<const char*, const char*>> nomes) {
        auto* coluna = new QVBoxLayout();
        std::vector<plat::SpeedButton*> criados;
        for (const auto& [nome, texto] : nomes) {
            auto* b =
                new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto), aba);
            coluna->addWidget(b);
            criados.push_back(b);
        }
        coluna->addStretch(1);
        static_cast<QHBoxLayout*>(layout)->addLayout(coluna);
        return criados;
    };

    // "Instruções"
    auto* instrucoes = new QHBoxLayout(TabSheet5);
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), TabSheet5);
    DBGrid2->setColumns({
        plat::GridColumn(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), QStringLiteral("Chave"),
                         60),
        plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 110),
        plat::GridColumn(QStringLiteral("USERNAME"), QStringLiteral("Usuário")),
        plat::GridColumn(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QStringLiteral("Instrução"),
                         60),
        plat::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 180),
        plat::GridColumn(QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento")),
        plat::GridColumn(QStringLiteral("OBSERVACAO_MOSTRAR"), QStringLiteral("Observação"), 200),
        plat::GridColumn(QStringLiteral("NUMERO_REMESSA"), QStringLiteral("Remessa")),
        plat::GridColumn(QStringLiteral("SEQUENCIAL_RETORNO"), QStringLiteral("Retorno")),
        plat::GridColumn(QStringLiteral("DATA_REMESSA"), QStringLiteral("Data Remessa")),
        plat::GridColumn(QStringLiteral("DATA_RETORNO"), QStringLiteral("Data Retorno")),
        plat::GridColumn(QStringLiteral("USUARIO_VISTO"), QStringLiteral("Usuário Visto")),
        plat::GridColumn(QStringLiteral("DATA_VISTO"), QStringLiteral("Data Visto"), 120),
        plat::GridColumn(QStringLiteral("USUARIO_APROVACAO"), QStringLiteral("Usuário Aprovação")),
        plat::GridColumn(QStringLiteral("DATA_APROVACAO"), QStringLiteral("Data Aprovação"), 120),
        plat::GridColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data Criação"), 120),
    });
    DBGrid2->setDataSource(DSQ_Instrucao_Titulo.get());
    DBGrid2->setReadOnly(true);
    DBGrid2->setToolTip(QStringLiteral("Duplo clique para mostrar a observação"));
    instrucoes->addWidget(DBGrid2, 1);
    PopupMenuInstrucao = new plat::PopupMenu(QStringLiteral("PopupMenuInstrucao"), DBGrid2);
    Adiciona2 =
        PopupMenuInstrucao->addItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"),
                                    QStringLiteral("Ins"), [this] { b_add_instrucao->click(); });
    Exclui2 = PopupMenuInstrucao->addItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"),
                                          QStringLiteral("Ctrl+Del"),
                                          [this] { b_del_instrucao->click(); });
    plat::attachPopup(DBGrid2, PopupMenuInstrucao);
    const auto bi = botoesAo(TabSheet5, instrucoes,
                             {{"b_add_instrucao", "Adiciona"},
                              {"b_mod_Instrucao", "Modifica"},
                              {"b_del_instrucao", "Exclui"}});
    b_add_instrucao = bi[0];
    b_mod_Instrucao = bi[1];
    b_del_instrucao = bi[2];
    b_add_instrucao->onClick = [this](QWidget&) { b_add_instrucaoClick(); };
    b_mod_Instrucao->onClick = [this](QWidget&) { b_mod_InstrucaoClick(); };
    b_del_instrucao->onClick = [this](QWidget&) { b_del_instrucaoClick(); };
    DBGrid2->onDblClick = [this](QWidget&) { DBGrid2DblClick(); };
    DBGrid2->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };

    // "Observações"
    auto* observacoes = new QHBoxLayout(TabSheet3);
    DBGrid3 = new plat::DBGrid(QStringLiteral("DBGrid3"), TabSheet3);
    DBGrid3->setColumns({plat::GridColumn(QStringLiteral("DIA"), QStringLiteral("Dia")),
                         plat::GridColumn(QStringLiteral("N_NOTA"), QStringLiteral("Nota Nº")),
                         plat::GridColumn(QStringLiteral("SERIE"), QStringLiteral("Série")),
                         plat::GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100)});
    DBGrid3->setDataSource(DS_Observacao.get());
    observacoes->addWidget(DBGrid3, 1);
    const auto bo = botoesAo(TabSheet3, observacoes,
                             {{"b_add_pagar", "Adiciona"},
                              {"b_modifica_pagar", "Modifica"},
                              {"b_exclui_pagar", "Exclui"}});
    b_add_pagar = bo[0];
    b_modifica_pagar = bo[1];
    b_exclui_pagar = bo[2];
    b_add_pagar->onClick = [this](QWidget&) { b_add_pagarClick(); };
    b_modifica_pagar->onClick = [this](QWidget&) { b_modifica_pagarClick(); };
    b_exclui_pagar->onClick = [this](QWidget&) { b_exclui_pagarClick(); };
    DBGrid3->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };

    // "Comentários"
    auto* comentarios = new QHBoxLayout(TabSheet6);
    DBGrid4 = new plat::DBGrid(QStringLiteral("DBGrid4"), TabSheet6);
    DBGrid4->setColumns(
        {plat::GridColumn(QStringLiteral("DATA_OCORRENCIA"), QStringLiteral("Data"), 120),
         plat::GridColumn(QStringLiteral("COMENTARIO"), QStringLiteral("Comentário"), 400),
         plat::GridColumn(QStringLiteral("DATA_PROX_OCORRENCIA"),
                          QStringLiteral("Próx. Acompanhamento"), 120),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"))});
    DBGrid4->setDataSource(Ds_Comentario.get());
    DBGrid4->setReadOnly(true);
    DBGrid4->setToolTip(QStringLiteral("Duplo clique para visualizar o comentário"));
    comentarios->addWidget(DBGrid4, 1);
    const auto bc = botoesAo(TabSheet6, comentarios,
                             {{"b_add_adiciona", "Adiciona"},
                              {"b_Mod_Comentario", "Modifica"},
                              {"b_Del_comentario", "Exclui"}});
    b_add_adiciona = bc[0];
    b_Mod_Comentario = bc[1];
    b_Del_comentario = bc[2];
    b_Mod_Comentario->setHint(
        QStringLiteral("O comentário só poderá ser alterado pelo mesmo usuário que criou."));
    b_Del_comentario->setHint(QStringLiteral(
        "A exclusão só será possível caso os paramêtros de venda estejam configurados."));
    b_add_adiciona->onClick = [this](QWidget&) { b_add_adicionaClick(); };
    b_Mod_Comentario->onClick = [this](QWidget&) { b_Mod_ComentarioClick(); };
    b_Del_comentario->onClick = [this](QWidget&) { b_Del_comentarioClick(); };
    DBGrid4->onDblClick = [this](QWidget&) { DBGrid4DblClick(); };
}

// ---- instructions

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll() {
    plat::Query& q = *Q_Instrucao;
    const bool linha = q.active() && !q.isEmpty() && q.state() != plat::DataSet::State::Insert;
    const bool enviada = linha && (!q.fieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).isNull() ||
                                   !q.fieldByName(QStringLiteral("NUMERO_REMESSA")).isNull());
    const bool exclui = linha && !enviada;
    habilita(b_del_instrucao, exclui);
    Exclui2->setEnabled(exclui && !modoConsulta_);
    bool modifica = linha;
    if (linha && aprovacaoPagamento_ != 0) {
        modifica =
            q.fieldByName(QStringLiteral("NECESSITA_APROVACAO")).asInteger() != 1 ||
            q.fieldByName(QStringLiteral("SITUACAO_APROVACAO")).asString() != QLatin1String("A");
    }
    habilita(b_mod_Instrucao, modifica);
    if (modoConsulta_) {
        habilita(b_add_instrucao, false);
        Adiciona2->setEnabled(false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::instrucaoDepoisIncluir(plat::DataSet& q) {
    q.fieldByName(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"))
        .setAsInteger(frame::NextSequenceValue(QStringLiteral("talda_fin.sq_instrucao_titulo")));
    q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE").value());
    q.fieldByName(QStringLiteral("USUARIO")).setAsInteger(frame::CodigoUsuarioAtual());
    q.fieldByName(QStringLiteral("USERNAME")).setAsString(frame::CurrentDbUser());
    const QDateTime agora = frame::ServerNow();
    q.fieldByName(QStringLiteral("DATA")).setAsDateTime(agora);
    q.fieldByName(QStringLiteral("DATA_CRIACAO")).setAsDateTime(agora);
}

void TF_Titulo_Receber_Novo_Detalhe::instrucaoAntesGravar(plat::DataSet& q) {
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* editor = F_Titulo_Receber_Novo_Detalhe_Instrucao;
    const plat::Field& codigo = q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    if (codigo.isNull()) {
        plat::messageDlg(QStringLiteral("É necessário informar uma instrução de cobrança! Por "
                                        "Favor verifique! ."),
                         plat::MsgType::Error, plat::Btn::Ok);
        if (editor && notasPodeFocar(editor->DBEdit1))
            editor->DBEdit1->setFocus();
        throw plat::SilentAbort();
    }
    auto tipo = abreCom(
        QStringLiteral("SELECT CAMPO_MODIFICACAO, DESCRICAO, "
                       "PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) "
                       "PERMISSAO_USUARIO FROM TALDA_FIN.INSTRUCAO_COBRANCA "
                       "WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO"),
        [&](plat::Query& c) { c.paramByName(QStringLiteral("CODIGO")).setValue(codigo.value()); });
    if (tipo->isEmpty())
        notasErro(QStringLiteral("A instrução de cobrança informada não é válida."));
    if (tipo->fieldByName(QStringLiteral("PERMISSAO_USUARIO")).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Operação não permitida! Usuário: \"") +
                             frame::CurrentDbUser() +
                             QStringLiteral("\", não tem permissão na instrução de cobrança: \"") +
                             tipo->fieldByName(QStringLiteral("DESCRICAO")).asString() +
                             QStringLiteral("\".  Por favor, verifique"),
                         plat::MsgType::Information, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    if (tipo->fieldByName(QStringLiteral("CAMPO_MODIFICACAO")).asString() == QLatin1String("I")) {
        plat::messageBox(
            QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá "
                           "ser cadastrada a partir do programa específico para inclusão de "
                           "instruções -> \"Cadastro de Instruções\""),
            QStringLiteral(".:: Atenção ::."), plat::MsgType::Information, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    q.fieldByName(QStringLiteral("OBSERVACAO_MOSTRAR"))
        .setValue(q.fieldByName(QStringLiteral("OBSERVACAO")).value());
    if (!q.fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).isNull())
        notasErro(QString::fromUtf8(kMsgDevolucaoFinanceira));
    if (editor && notasPodeFocar(editor->DBEdit2) &&
        q.fieldByName(QStringLiteral("COMPLEMENTO")).isNull()) {
        notasErro(
            QStringLiteral("É necessário preencher o complemento para esta instrução! Por "
                           "Favor verifique! ."));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::instrucaoAntesExcluir(plat::DataSet& q) {
    const plat::Value codigo = q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value();
    const plat::Value atualiza = frame::LookupValue(
        QStringLiteral("TALDA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("ATUALIZA_TITULO"),
        QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), codigo);
    if (atualiza.toInt() == 1) {
        auto ultima = abreCom(
            QStringLiteral("SELECT MAX(IT.DATA_CRIACAO) DATA_CRIACAO "
                           "FROM TALDA_FIN.INSTRUCAO_TITULO IT "
                           "JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC "
                           "ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA "
                           "WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL "
                           "AND IC.ATUALIZA_TITULO = 1"),
            [&](plat::Query& c) {
                c.paramByName(QStringLiteral("SEQUENCIAL"))
                    .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
            });
        const plat::Field& data = ultima->field(0);
        if (!data.isNull() &&
            data.asDateTime() != q.fieldByName(QStringLiteral("DATA_CRIACAO")).asDateTime()) {
            notasErro(QStringLiteral(
                "Exclusão Não Permitida! As instruções que estão configuradas para atualizar "
                "dados do titulo devem ser excluídas de acordo com a ordem de criação das "
                "mesmas, a última criada deverá ser a primeira a ser excluída."));
        }
    }
    if (!q.fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).isNull())
        notasErro(QString::fromUtf8(kMsgDevolucaoFinanceira));
}

// Adding or changing an instruction saves the title first (adding: only
// with unsaved changes, and never inside a goods return) and keeps it in edit.
void TF_Titulo_Receber_Novo_Detalhe::preparaEdicaoInstrucao(bool sempreGrava) {
    plat::Query& t = titulo();
    if (t.active() && t.editing()) {
        if (sempreGrava || (!modoDevolucao() && frame::IsDataSetModified(&t)))
            Grava();
        if (!t.editing())
            t.edit();
    }
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool) { AtualizaTituloReceber(); };
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick() {
    if (modoConsulta_ || !titulo().active())
        return;
    preparaEdicaoInstrucao(false);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(*Q_Instrucao);
    if (campo("VALOR_ATUALIZADO").asCurrency() == plat::Currency())
        gerou_abatimento_integral = 1;
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    if (!titulo().editing())
        titulo().edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick() {
    if (modoConsulta_ || !titulo().active() || !Q_Instrucao->active() || Q_Instrucao->isEmpty())
        return;
    preparaEdicaoInstrucao(true);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(*Q_Instrucao);
    if (!titulo().editing())
        titulo().edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick() {
    plat::Query& q = *Q_Instrucao;
    if (modoConsulta_ || !titulo().active() || !q.active() || q.isEmpty())
        return;
    auto direitos = abreCom(
        QStringLiteral("SELECT F.PERMITE_EXCLUIR_INSTRUCOES, "
                       "PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CAST(:CODIGO AS NUMERIC)) "
                       "PERMISSAO_USUARIO FROM TALDA_RH.FUNCIONARIO F "
                       "WHERE F.USERNAME = TRIM(SESSION_USER) "
                       "ORDER BY F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO LIMIT 1"),
        [&](plat::Query& c) {
            c.paramByName(QStringLiteral("CODIGO"))
                .setValue(q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value());
        });
    const bool semFuncionario = direitos->isEmpty();
    if (semFuncionario ||
        direitos->fieldByName(QStringLiteral("PERMITE_EXCLUIR_INSTRUCOES")).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    if (direitos->fieldByName(QStringLiteral("PERMISSAO_USUARIO")).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Operação não permitida! Usuário: \"") +
                             frame::CurrentDbUser() +
                             QStringLiteral("\", não tem permissão na instrução de cobrança.  Por "
                                            "favor, verifique!"),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool) { AtualizaTituloReceber(); };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(q);
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    if (!titulo().editing())
        titulo().edit();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick() {
    plat::Query& q = *Q_Instrucao;
    if (!q.active() || q.isEmpty() ||
        q.fieldByName(QStringLiteral("OBSERVACAO")).asString().isEmpty()) {
        return;
    }
    auto* dialogo = plat::Form::create<TF_Titulo_Receber_Novo_Observacao_Instrucao>(
        nullptr, DSQ_Instrucao_Titulo.get());
    try {
        dialogo->DBMemo1->setReadOnly(true);
        dialogo->showModal();
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
}

// Puts what the database now holds for the title into the list's record: an
// instruction's database logic may have changed it. The record carries no
// pending change afterwards, so nothing old is written back, and the title
// row is not written from here.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() {
    plat::Query& t = titulo();
    if (!t.active() || t.isEmpty())
        return;
    auto q = abreCom(QString::fromUtf8(kSqlTituloRelido), [&](plat::Query& c) {
        plat::Param& p = c.paramByName(QStringLiteral("sequencial"));
        p.setDataType(plat::FieldType::Float);
        p.setValue(campo("CHAVE").value());
    });
    if (!q->isEmpty() && t.state() != plat::DataSet::State::Insert) {
        std::vector<std::pair<QString, plat::Value>> valores;
        valores.reserve(size_t(q->fieldCount()));
        for (int i = 0; i < q->fieldCount(); ++i)
            valores.emplace_back(q->field(i).fieldName(), q->field(i).value());
        t.replaceCurrentRow(valores);
    }
    if (!t.editing())
        t.edit();
}

// ---- observations

void TF_Titulo_Receber_Novo_Detalhe::observacaoDepoisIncluir(plat::DataSet& q) {
    q.fieldByName(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("talda_fin.sq_titulo_receber_observacao")));
    q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE").value());
}

// A row needs a day and a value: without either it goes again.
void TF_Titulo_Receber_Novo_Detalhe::observacaoDepoisGravar(plat::DataSet& q) {
    if (q.fieldByName(QStringLiteral("DIA")).isNull() ||
        q.fieldByName(QStringLiteral("VALOR")).isNull()) {
        q.remove();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick() {
    if (modoConsulta_ || !titulo().active() || !Q_Observacao->active())
        return;
    plat::Query& t = titulo();
    if (t.state() == plat::DataSet::State::Insert) {
        if (!modoDevolucao())
            Grava();
        if (!t.editing())
            t.edit();
    }
    Q_Observacao->append();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick() {
    if (modoConsulta_ || !Q_Observacao->active())
        return;
    Q_Observacao->edit();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick() {
    plat::Query& q = *Q_Observacao;
    if (modoConsulta_ || !q.active() || q.isEmpty())
        return;
    q.remove();
    q.applyUpdates();
    // Inside a goods return the change waits for the return's own transaction.
    if (!modoDevolucao())
        q.commitUpdates();
}

// ---- comments

void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios() {
    plat::Query& c = *Q_Comentario;
    c.close();
    if (!titulo().active())
        return;
    plat::Param& p = c.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    p.setDataType(plat::FieldType::Float);
    p.setValue(campo("CHAVE").value());
    c.open();
}

void TF_Titulo_Receber_Novo_Detalhe::comentarioDepoisIncluir(plat::DataSet& q) {
    q.fieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_COMENTARIO_TITULO_RECEBER")));
    q.fieldByName(QStringLiteral("DATA_OCORRENCIA")).setAsDateTime(plat::Clock::now());
    q.fieldByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE").value());
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick() {
    if (modoConsulta_ || !titulo().active())
        return;
    if (!Q_Comentario->active())
        AbreComentarios();
    F_Acompanhamento_Titulo_Receber->NovoRegistro(*Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick() {
    plat::Query& c = *Q_Comentario;
    if (modoConsulta_ || !c.active() || c.isEmpty())
        return;
    if (c.fieldByName(QStringLiteral("USUARIO")).asString() != frame::CurrentDbUser()) {
        plat::messageBox(QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário "
                                        "de criação poderá altera-lo!"),
                         QStringLiteral("Mensagem do Sistema"), plat::MsgType::Information,
                         plat::Btn::Ok);
        return;
    }
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(c);
}

bool TF_Titulo_Receber_Novo_Detalhe::podeExcluirComentario() {
    plat::Query& r = *QParametroVenda;
    r.close();
    r.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
    r.open();
    if (r.isEmpty())
        return false;
    const bool autor =
        Q_Comentario->fieldByName(QStringLiteral("USUARIO")).asString() == frame::CurrentDbUser();
    if (r.fieldByName(QStringLiteral("BO_PERMITE_USUARIO_EXCLUIR")).asInteger() == 1 && autor)
        return true;
    return r.fieldByName(QStringLiteral("BO_PERMITE_OUTROS_EXCLUIR")).asInteger() == 1 &&
           !r.fieldByName(QStringLiteral("USUARIO")).isNull();
}

void TF_Titulo_Receber_Novo_Detalhe::b_Del_comentarioClick() {
    plat::Query& c = *Q_Comentario;
    if (modoConsulta_ || !c.active() || c.isEmpty())
        return;
    if (!podeExcluirComentario()) {
        plat::messageBox(QStringLiteral("Não foi possível excluir o comentário. Por favor, "
                                        "verifique os parametros de \"Crédito e Cobrança\" nos "
                                        "Parâmetros de Vendas!"),
                         QStringLiteral("Mensagem do Sistema"), plat::MsgType::Information,
                         plat::Btn::Ok);
        return;
    }
    F_Acompanhamento_Titulo_Receber->ExcluiRegistro(c, true, plat::mrNone);
}

// A double click reads the comment: changes it where "Modifica" may, shows it
// otherwise while consulting.
void TF_Titulo_Receber_Novo_Detalhe::DBGrid4DblClick() {
    plat::Query& c = *Q_Comentario;
    if (!c.active() || c.isEmpty())
        return;
    if (!modoConsulta_) {
        b_Mod_Comentario->click();
        return;
    }
    TF_Acompanhamento_Titulo_Receber* editor = F_Acompanhamento_Titulo_Receber;
    editor->DBRichEdit1->setReadOnly(true);
    editor->cbProxAcompanhamento->setEnabled(false);
    try {
        editor->ConsultaRegistro(c);
    } catch (...) {
        if (c.editing())
            c.cancel();
        throw;
    }
    if (c.editing())
        c.cancel();
}

}  // namespace receivables
