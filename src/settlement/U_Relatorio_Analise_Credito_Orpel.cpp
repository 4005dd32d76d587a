/*
 * Asks for a period, a client and which titles to show, then produces the credit report on screen
 * or on paper. The client is identified by CGC, typed or taken from the search form, and is looked
 * up when the field is left. Imprime checks the dates, stores the client codes in a list in the
 * database, and has CriaRelatorio bind and open the queries and return a report that reads them.
 * The order matters: the title, cheque and occurrence SQL take their clients from that list, so it
 * must be filled before they are opened.
 */
#include "settlement/U_Relatorio_Analise_Credito_Orpel.h"

#include <QGridLayout>

#include "core/Error.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_Preview.h"
#include "report/Printing.h"
#include "settlement/U_Rel_Analise_Credito_Orpel.h"
#include "ui/Dialogs.h"

namespace settlement {

// Set by the constructor and cleared by the destructor only if it still names the instance that
// goes away.
TF_Relatorio_Analise_Credito_Orpel* F_Relatorio_Analise_Credito_Orpel = nullptr;

namespace {

// Selects by the typed CGC alone, so the report's header shows that client even when the titles
// cover a whole group. The subquery takes the newest entry of the block history, the higher id
// winning on equal dates, and gives null for a client without one. The left join keeps a client
// that has no status.
const char* const kClienteAnalise =
    R"(SELECT DISTINCT C.CODIGO_CLIENTE, C.CODIGO_CLIENTE || '-' || C.RAZAO_SOCIAL NOME_CLIENTE,
       S.DESCRICAO DESCRICAO_SITUACAO, C.NOME_FANTAZIA, C.ENDERECO, C.NUMERO, C.BAIRRO, C.CGC,
       C.INSCRICAO_ESTADUAL, C.FONE, C.FAX, C.CIDADE, C.CEP, C.UF, C.LIMITE_CREDITO, C.LIMITE_PEDIDO,
       TO_CHAR(C.DATA_CADASTRO, 'DD/MM/YYYY') DATA_CADASTRO, C.SUFRAMA,
       (SELECT H.MOTIVO FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
         WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
         ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1) SITUACAO_CLIENTE
  FROM TALDA_FIN.CLIENTE C
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
 WHERE C.CGC = :CGC)";

// Because of the inner join a client without a region gives no row, and the report then leaves the
// region blank. The left joins keep a region that has no representative; a region with several
// gives one row for each.
const char* const kRepresentanteAnalise =
    R"(SELECT DISTINCT C.SEQUENCIAL_REGIAO_VENDA, RV.NOME NOME_REGIAO,
       R.CODIGO_REPRESENTANTE, R.NOME_FANTASIA
  FROM TALDA_FIN.CLIENTE C
  JOIN TALDA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
  LEFT JOIN TALDA_FIN.REGIAO_REPRESENTANTE RR ON RR.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
  LEFT JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = RR.CODIGO_REPRESENTANTE
 WHERE C.CGC = :CGC
 ORDER BY C.SEQUENCIAL_REGIAO_VENDA, R.CODIGO_REPRESENTANTE)";

// Titles issued in the period: open ones without settlement, and one row
// per bank, cheque and invoice settlement. A title's open value counts once
// in the totals, on its first row.
const char* const kTituloAnalise =
    R"(/* Traz os Abertos e Liquidados e Abertos Parciais e Liquidados Parciais*/
WITH T AS (
  SELECT T.*, EC.DESCRICAO ESPECIE,
         PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE()) VALOR_ABERTO,
         PKG_TITULO_RECEBER.VALOR_RECEBIDO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE()) VALOR_RECEBIDO_ATE,
         PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(T.CODIGO_EMPRESA, T.DATA_VENCIMENTO) VENCIMENTO_PRORROGADO
    FROM TALDA_FIN.TITULO_RECEBER T
    JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND E.PARTICIPA_CREDITO_COBRANCA = 1
    LEFT JOIN TALDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
   WHERE T.CODIGO_CLIENTE IN (SELECT I.NUMERO FROM TALDA.CLAUSULA_IN I WHERE I.CHAVE = 1)
     AND TRUNC(T.DATA_EMISSAO) BETWEEN CAST(:DATA_INICIAL AS timestamp) AND CAST(:DATA_FINAL AS timestamp)
     AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS P)
     AND T.CODIGO_EMPRESA NOT IN (SELECT X.CODIGO_EMPRESA FROM TALDA_FIN.CREDITO_EMPRESAS_EXCLUIDAS X)
     AND NVL(T.CODIGO_EMPENHO, -1) NOT IN (SELECT X.CODIGO_EMPENHO FROM TALDA_FIN.CREDITO_EMPENHOS_EXCLUIDOS X)),
U AS (
  SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_BAIXA, CAST(0 AS numeric) VALOR_RECEBIDO, T.VALOR_RECEBIDO_ATE VALOR,
         TALDA_FIN.SOMA_ACRESCIMO_RECEBIDO(T.SEQUENCIAL_TITULO_RECEBER) ACRESCIMO,
         TALDA_FIN.SOMA_DESCONTO_RECEBIDO(T.SEQUENCIAL_TITULO_RECEBER) DESCONTO
    FROM T
   WHERE T.DATA_BAIXA IS NULL
     AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
     AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
     AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.RECEBIMENTO_FATURA R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
  UNION ALL
  SELECT R.SEQUENCIAL_TITULO_RECEBER, R.DATA, T.VALOR_RECEBIDO_ATE, R.VALOR_LIQUIDO,
         NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0)
    FROM T JOIN TALDA_FIN.RECEBIMENTO_TITULO R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
  UNION ALL
  SELECT R.SEQUENCIAL_TITULO_RECEBER, R.DATA, T.VALOR_RECEBIDO_ATE, R.VALOR_LIQUIDO,
         NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0)
    FROM T JOIN TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
  UNION ALL
  SELECT R.SEQUENCIAL_TITULO_RECEBER, R.DATA, T.VALOR_RECEBIDO_ATE, R.VALOR_LIQUIDO,
         NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0)
    FROM T JOIN TALDA_FIN.RECEBIMENTO_FATURA R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER),
G AS (
  SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE REPRESENTANTE,
         T.VALOR VALOR_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.ESPECIE, T.VALOR_ABERTO,
         U.DATA_BAIXA, U.VALOR_RECEBIDO,
         CAST(U.DATA_BAIXA AS pg_catalog.date) - CAST(T.VENCIMENTO_PRORROGADO AS pg_catalog.date) ATRASO,
         CASE WHEN T.DATA_BAIXA IS NULL THEN 'A' ELSE 'L' END SITUACAO,
         TALDA_FIN.ULTIMA_COMPRA_DATA_VALOR(T.CODIGO_CLIENTE) ULTIMA_DATA_VALOR,
         CASE WHEN T.DATA_VENCIMENTO < TRUNC(SYSDATE()) THEN T.VALOR_ABERTO ELSE 0 END VALOR_ATRASO,
         CASE WHEN T.DATA_VENCIMENTO >= TRUNC(SYSDATE()) THEN T.VALOR_ABERTO ELSE 0 END VALOR_VENCER,
         T.VALOR_ABERTO SALDO,
         SUM(U.VALOR) VALOR, SUM(U.ACRESCIMO) ACRESCIMO, SUM(U.DESCONTO) DESCONTO
    FROM U JOIN T ON T.SEQUENCIAL_TITULO_RECEBER = U.SEQUENCIAL_TITULO_RECEBER
   WHERE CAST(:SITUACAO AS varchar) = 'T'
      OR CASE WHEN T.DATA_BAIXA IS NULL THEN 'A' ELSE 'L' END = CAST(:SITUACAO AS varchar)
   GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18),
P AS (
  SELECT G.*, ROW_NUMBER() OVER (PARTITION BY G.SEQUENCIAL_TITULO_RECEBER
                                 ORDER BY G.DATA_BAIXA NULLS FIRST) PRIMEIRA
    FROM G)
SELECT P.*,
       SUM(CASE WHEN P.PRIMEIRA = 1 THEN P.VALOR_ATRASO ELSE 0 END) OVER () TOTAL_VALOR_ATRASO,
       SUM(CASE WHEN P.PRIMEIRA = 1 THEN P.VALOR_VENCER ELSE 0 END) OVER () TOTAL_VALOR_VENCER,
       SUM(CASE WHEN P.PRIMEIRA = 1 THEN P.VALOR_ATRASO + P.VALOR_VENCER ELSE 0 END) OVER () SALDO_TOTAL,
       SUM(CASE WHEN P.PRIMEIRA = 1 THEN P.SALDO ELSE 0 END) OVER () TOTAL_SALDO_ABERTO
  FROM P
 ORDER BY P.DATA_VENCIMENTO, P.NUMERO_TITULO, P.SEQUENCIAL_TITULO_RECEBER, P.DATA_BAIXA NULLS FIRST)";

// Cheques due in the period: the last movement, each receipt, or the cheque
// alone. A cheque's open value counts once in the totals.
const char* const kChequeAnalise = R"(WITH CH AS (
  SELECT CH.*, CL.RAZAO_SOCIAL SACADO,
         PKG_CHEQUE_PRE.VALOR_ABERTO(CH.SEQUENCIAL_CHEQUE_PRE, SYSDATE()) VALOR_ABERTO
    FROM TALDA_FIN.CHEQUE_PRE CH
    JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CH.CODIGO_EMPRESA AND E.PARTICIPA_CREDITO_COBRANCA = 1
    JOIN TALDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CH.CODIGO_CLIENTE
   WHERE CH.SEQUENCIAL_CHEQUE_PRE > 0
     AND CH.CODIGO_CLIENTE IN (SELECT I.NUMERO FROM TALDA.CLAUSULA_IN I WHERE I.CHAVE = 1)
     AND TRUNC(CH.VENCIMENTO) BETWEEN CAST(:DATA_INICIAL AS timestamp) AND CAST(:DATA_FINAL AS timestamp)
     AND CH.DATA <= SYSDATE()),
M AS (
  SELECT CH.SEQUENCIAL_CHEQUE_PRE, M.TIPO TIPO_MOVIMENTO, M.CODIGO_TIPO_BAIXA, M.DATA DATA_LIQUIDACAO,
         (NVL(M.ACRESCIMO1, 0) + NVL(M.ACRESCIMO2, 0)) * CASE WHEN M.TIPO = 2 THEN -1 ELSE 1 END ACRESCIMO,
         (NVL(M.DESCONTO1, 0) + NVL(M.DESCONTO2, 0)) * CASE WHEN M.TIPO = 2 THEN -1 ELSE 1 END DESCONTO,
         M.VALOR_LIQUIDO * CASE WHEN M.TIPO = 2 THEN -1 ELSE 1 END VALOR_LIQUIDO,
         CASE WHEN M.TIPO = 2 AND M.VENCIMENTO_ANTERIOR IS NULL THEN 0 ELSE 1 END CONTA
    FROM CH
    JOIN LATERAL (SELECT X.* FROM TALDA_FIN.MOVIMENTO_CHEQUE_PRE X
                   WHERE X.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND X.DATA <= SYSDATE()
                   ORDER BY X.SEQUENCIAL_MOVIMENTO_BANCARIO DESC LIMIT 1) M ON TRUE
  UNION ALL
  SELECT CH.SEQUENCIAL_CHEQUE_PRE, 1, R.CODIGO_TIPO_BAIXA, R.DATA,
         NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0),
         R.VALOR_LIQUIDO, 1
    FROM CH JOIN TALDA_FIN.RECEBIMENTO_CHEQUE_PRE R ON R.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE
   WHERE R.DATA <= SYSDATE()
  UNION ALL
  SELECT CH.SEQUENCIAL_CHEQUE_PRE, 1, CAST(NULL AS numeric), CAST(NULL AS timestamp), 0, 0, 0, 1
    FROM CH
   WHERE NOT EXISTS (SELECT 1 FROM TALDA_FIN.MOVIMENTO_CHEQUE_PRE X
                      WHERE X.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND X.DATA <= SYSDATE())
     AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.RECEBIMENTO_CHEQUE_PRE X
                      WHERE X.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND X.DATA <= SYSDATE())),
G AS (
  SELECT DISTINCT CH.SEQUENCIAL_CHEQUE_PRE, CH.CODIGO_BANCO, CH.CODIGO_EMPRESA, CH.NUMERO_CHEQUE,
         CH.CODIGO_REPRESENTANTE, CH.DATA_BAIXA, CH.VENCIMENTO, CH.VENCIMENTO_ORIGINAL, CH.SACADO, CH.VALOR,
         CH.VALOR_ABERTO, M.TIPO_MOVIMENTO, M.CODIGO_TIPO_BAIXA, M.DATA_LIQUIDACAO, M.ACRESCIMO, M.DESCONTO,
         M.VALOR_LIQUIDO, M.ACRESCIMO * M.CONTA ACRESCIMO_TOTAL, M.DESCONTO * M.CONTA DESCONTO_TOTAL,
         M.VALOR_LIQUIDO * M.CONTA VALOR_LIQUIDO_TOTAL,
         CASE WHEN M.TIPO_MOVIMENTO = 2 THEN 'D' WHEN CH.DATA_BAIXA IS NULL THEN 'A' ELSE 'L' END SITUACAO,
         CAST(CH.DATA_BAIXA AS pg_catalog.date)
           - CAST(PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(CH.CODIGO_EMPRESA, CH.VENCIMENTO) AS pg_catalog.date) ATRASO
    FROM CH JOIN M ON M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE),
P AS (
  SELECT G.*, ROW_NUMBER() OVER (PARTITION BY G.SEQUENCIAL_CHEQUE_PRE ORDER BY G.DATA_LIQUIDACAO NULLS FIRST) PRIMEIRA
    FROM G
   WHERE CAST(:SITUACAO AS varchar) = 'T'
      OR (CAST(:SITUACAO AS varchar) = 'L' AND G.VALOR_ABERTO = 0)
      OR (CAST(:SITUACAO AS varchar) = 'A' AND G.VALOR_ABERTO > 0)
      OR (CAST(:SITUACAO AS varchar) = 'D' AND G.SITUACAO = 'D'))
SELECT P.*,
       SUM(CASE WHEN P.PRIMEIRA = 1 THEN P.VALOR_ABERTO ELSE 0 END) OVER () TOTAL_ABERTO,
       SUM(CASE WHEN P.PRIMEIRA = 1 AND P.VENCIMENTO < TRUNC(SYSDATE()) THEN P.VALOR_ABERTO ELSE 0 END) OVER () CHEQUES_VENCIDOS,
       SUM(CASE WHEN P.PRIMEIRA = 1 AND P.VENCIMENTO >= TRUNC(SYSDATE()) THEN P.VALOR_ABERTO ELSE 0 END) OVER () CHEQUES_A_VENCER
  FROM P
 ORDER BY P.VENCIMENTO, P.CODIGO_BANCO, P.NUMERO_CHEQUE, P.SEQUENCIAL_CHEQUE_PRE, P.DATA_LIQUIDACAO NULLS FIRST)";

// Collects a group from any of its members: the typed number itself, clients that name it as head
// office, its own head office, and the clients that share that head office. UNION drops the
// overlaps, so each code comes once.
const char* const kMatrizFilialAnalise =
    R"(SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC = :CGC
UNION SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC_MATRIZ = :CGC
UNION SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC = :CGC_MATRIZ
UNION SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC_MATRIZ = :CGC_MATRIZ)";

// DATA carries a time, so the end date is moved on by one day less one second: an end at 00:00:00
// reaches 23:59:59 of the same day. Without this, occurrences during the last day would drop out.
const char* const kOcorrenciaAnalise = R"(SELECT O.DATA, O.HISTORICO
  FROM TALDA_FIN.OCORRENCIA_CLIENTE O
 WHERE O.CODIGO_CLIENTE IN (SELECT I.NUMERO FROM TALDA.CLAUSULA_IN I WHERE I.CHAVE = 1)
   AND O.DATA BETWEEN CAST(:DATA_INICIAL AS timestamp)
                  AND CAST(:DATA_FINAL AS timestamp) + INTERVAL '1 day' - INTERVAL '1 second'
 ORDER BY O.DATA)";

void erroAnalise(const QString& texto) {
    plat::messageDlg(texto, plat::MsgType::Error, plat::Btn::Ok);
}

}  // namespace

// Sets the SQL once and builds the controls, with painel as their parent so that Qt deletes them
// along with the form. Nothing is opened here; parameters and data wait for CriaRelatorio.
TF_Relatorio_Analise_Credito_Orpel::TF_Relatorio_Analise_Credito_Orpel(QWidget* owner)
    : forms::TF_Print_Form(owner) {
    setObjectName(QStringLiteral("F_Relatorio_Analise_Credito_Orpel"));
    setCaption(QStringLiteral("Análise de Crédito"));
    F_Relatorio_Analise_Credito_Orpel = this;
    // The title and cheque SQL can return several rows for one title or cheque. They number these
    // in PRIMEIRA, and row 1 alone enters the window totals: a title with 100 open and settlements
    // on two dates gives two rows with SALDO 100, yet TOTAL_SALDO_ABERTO gets 100 from it, not
    // 200. The situation filter runs before the numbering, so row 1 is the first row that passed
    // it.
    const std::pair<plat::Query*, const char*> consultas[] = {
        {&Q_Cliente, kClienteAnalise},
        {&Q_Representante, kRepresentanteAnalise},
        {&Q_Titulo, kTituloAnalise},
        {&Q_Cheque, kChequeAnalise},
        {&qryMatrizFilial, kMatrizFilialAnalise},
        {&Q_Ocorrencia, kOcorrenciaAnalise}};
    // The title SQL groups by positions 1 to 18 of its select list, so a column added in front of
    // the sums means extending the GROUP BY. DATA_BAIXA is one of those positions, so settlements
    // of a title with the same date and time merge into one row with their values added.
    for (const auto& [q, sql] : consultas)
        q->sql().setText(QString::fromUtf8(sql));
    Q_Cliente.setName(QStringLiteral("Q_Cliente"));
    Q_Representante.setName(QStringLiteral("Q_Representante"));
    Q_Titulo.setName(QStringLiteral("Q_Titulo"));
    Q_Cheque.setName(QStringLiteral("Q_Cheque"));
    qryMatrizFilial.setName(QStringLiteral("qryMatrizFilial"));
    Q_Ocorrencia.setName(QStringLiteral("Q_Ocorrencia"));

    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    g->addWidget(new plat::Label(QStringLiteral("lbPeriodo"), QStringLiteral("Período"), painel), 0,
                 0);
    DateEdit1 = new plat::DateEdit(QStringLiteral("DateEdit1"), painel);
    DateEdit2 = new plat::DateEdit(QStringLiteral("DateEdit2"), painel);
    g->addWidget(DateEdit1, 0, 1);
    g->addWidget(new plat::Label(QStringLiteral("lbA"), QStringLiteral("a"), painel), 0, 2);
    g->addWidget(DateEdit2, 0, 3);
    g->addWidget(new plat::Label(QStringLiteral("lbCliente"), QStringLiteral("Cliente"), painel), 1,
                 0);
    Edit_Cliente = new plat::Edit(QStringLiteral("Edit_Cliente"), painel);
    b_cliente = new plat::SpeedButton(QStringLiteral("b_cliente"), QStringLiteral("..."), painel);
    Label1 = new plat::Label(QStringLiteral("Label1"), QString(), painel);
    g->addWidget(Edit_Cliente, 1, 1);
    g->addWidget(b_cliente, 1, 2);
    g->addWidget(Label1, 1, 3, 1, 2);
    RG_Titulos =
        new plat::RadioGroup(QStringLiteral("RG_Titulos"), QStringLiteral(" Títulos "), painel);
    // Situacao() goes by these positions, so a change in the order of the items has to be made
    // there too.
    RG_Titulos->setItems(
        {QStringLiteral("Abertos"), QStringLiteral("Pagos"), QStringLiteral("Todos")}, 3);
    RG_Titulos->setItemIndex(2);
    g->addWidget(RG_Titulos, 2, 0, 1, 5);
    CheckBox_Ocorrencia = new plat::CheckBox(QStringLiteral("CheckBox_Ocorrencia"),
                                             QStringLiteral("Imprimir Ocorrências"), painel);
    g->addWidget(CheckBox_Ocorrencia, 3, 0, 1, 5);
    g->setColumnStretch(4, 1);
    bodyLayout()->addWidget(painel);
    bodyLayout()->addStretch(1);

    Edit_Cliente->onExit = [this](QWidget&) { Edit_ClienteExit(); };
    Edit_Cliente->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        // Goes through click() so that F3 and the mouse take the same path.
        if (key == Qt::Key_F3)
            b_cliente->click();
    };
    b_cliente->onClick = [this](QWidget&) { b_clienteClick(); };
    B_Visualiza->onClick = [this](QWidget&) { Imprime(true); };
    B_Imprime->onClick = [this](QWidget&) { Imprime(false); };
    resize(560, 260);
}

TF_Relatorio_Analise_Credito_Orpel::~TF_Relatorio_Analise_Credito_Orpel() {
    if (F_Relatorio_Analise_Credito_Orpel == this)
        F_Relatorio_Analise_Credito_Orpel = nullptr;
}

// Gives the letter bound to :SITUACAO in the title and cheque SQL, which the report also reads for
// its section header. The default branch takes in an index outside the list, such as -1, so the
// queries then return all rows and not none.
QString TF_Relatorio_Analise_Credito_Orpel::Situacao() const {
    switch (RG_Titulos->itemIndex()) {
        case 0:
            return QStringLiteral("A");
        case 1:
            return QStringLiteral("L");
        default:
            return QStringLiteral("T");
    }
}

// Checks the typed CGC and shows the client's name beside it. The two failures end differently: an
// empty field warns and returns normally, while a number that no client has warns and then throws,
// which also ends a caller such as b_clienteClick.
void TF_Relatorio_Analise_Credito_Orpel::Edit_ClienteExit() {
    const QString cgc = Edit_Cliente->text().trimmed();
    if (cgc.isEmpty()) {
        Label1->setCaption(QString());
        erroAnalise(QStringLiteral("Cliente não cadastrado !"));
        Edit_Cliente->setFocus();
        return;
    }
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CGC"), QString(), plat::Value(cgc));
    Label1->setCaption(nome.toString());
    if (nome.isNull()) {
        erroAnalise(QStringLiteral("Cliente inexistente !"));
        Edit_Cliente->setFocus();
        throw plat::SilentAbort();
    }
}

// Finds a client by name and takes over its CGC. The search form is a global object, so its SQL
// and options are set afresh on each call instead of relying on what the last use left.
void TF_Relatorio_Analise_Credito_Orpel::b_clienteClick() {
    Edit_Cliente->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    // The inner SELECT gives the columns their aliases, which a WHERE on the same level could not
    // use. The name is put in capitals before the LIKE, so the search word has to arrive in
    // capitals to match.
    p.Query->sql().setText(
        QStringLiteral("SELECT * FROM (SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CGC, "
                       "C.CODIGO_CLIENTE \"Código\"\n"
                       "  FROM TALDA_FIN.CLIENTE C) X\n"
                       " WHERE UPPER(X.\"Razão Social\") LIKE :wordsearch ORDER BY 1"));
    // Means the second column of the SQL above, the CGC; moving the columns means changing this
    // number.
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value v = p.Open();
    // Null means that nothing was chosen, so the CGC typed before stays as it is.
    if (v.isNull())
        return;
    Edit_Cliente->setText(v.toString());
    Edit_ClienteExit();
}

// Writes the client codes into list 1, which the SQL reads from TALDA.CLAUSULA_IN with CHAVE = 1.
// Without FConsiderarRede that is the typed client alone, with it the whole group. The list is
// cleared before each refill, or clients of an earlier report would stay in it.
void TF_Relatorio_Analise_Credito_Orpel::MontaListaClientes() {
    const QString cgc = Edit_Cliente->text().trimmed();
    const plat::Value codigo =
        frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                           QStringLiteral("CGC"), QString(), plat::Value(cgc));
    if (!FConsiderarRede) {
        frame::ClearInList(1);
        frame::AddToInList(1, codigo);
        return;
    }
    // A head office is the CGC_MATRIZ of some client; a branch names its own.
    const bool matriz =
        !frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                            QStringLiteral("CGC_MATRIZ"), QString(), plat::Value(cgc))
             .isNull();
    // Either way this ends up as the head office's number. Say client 10 is the head office of 11
    // and 12. Typing 11's number finds 11 itself, 10 through CGC_MATRIZ, and 11 and 12 as its
    // branches; typing 10's number finds 10 and both branches. Both lists hold 10, 11 and 12.
    const QString cgcMatriz =
        matriz
            ? cgc
            : frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CGC_MATRIZ"),
                                 QStringLiteral("CGC"), QString(), plat::Value(cgc))
                  .toString();
    qryMatrizFilial.close();
    qryMatrizFilial.paramByName(QStringLiteral("CGC")).setAsString(cgc);
    qryMatrizFilial.paramByName(QStringLiteral("CGC_MATRIZ")).setAsString(cgcMatriz);
    qryMatrizFilial.open();
    frame::ClearInList(1);
    if (qryMatrizFilial.isEmpty()) {
        frame::AddToInList(1, codigo);
        return;
    }
    // The column index is looked up once, and rows are then read by number. fetchAll runs before
    // the loop because recordCount is its limit.
    const int c = qryMatrizFilial.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
    qryMatrizFilial.fetchAll();
    for (int r = 0; r < qryMatrizFilial.recordCount(); ++r)
        frame::AddToInList(1, qryMatrizFilial.valueAt(r, c));
}

// Creates the report, opens the four queries its bands read and passes ownership to the caller.
// The report keeps a reference to this form, so the form must stay alive as long as the report
// does. Q_Ocorrencia is not opened here: the report does that itself once the client band has
// printed.
std::unique_ptr<TF_Rel_Analise_Credito_Orpel> TF_Relatorio_Analise_Credito_Orpel::CriaRelatorio() {
    auto rel = std::make_unique<TF_Rel_Analise_Credito_Orpel>(*this);
    const QString situacao = Situacao();
    // The same letter is judged differently: the title SQL calls a title open when its DATA_BAIXA
    // is null, while the cheque SQL filters by open value, more than 0 for A and exactly 0 for L.
    // T lets all rows through in both.
    for (plat::Query* q : {&Q_Titulo, &Q_Cheque})
        q->paramByName(QStringLiteral("SITUACAO")).setAsString(situacao);
    // Closed before they are opened again, so that a second report from the same form reads fresh
    // rows with the new parameters.
    for (plat::Query* q : {&Q_Cliente, &Q_Titulo, &Q_Cheque, &Q_Representante})
        q->close();
    for (plat::Query* q : {&Q_Cliente, &Q_Representante})
        q->paramByName(QStringLiteral("CGC")).setAsString(Edit_Cliente->text().trimmed());
    // One period, two meanings: titles are picked by issue date, cheques by due date. Both end
    // days are included, as the SQL cuts the time off before comparing.
    for (plat::Query* q : {&Q_Titulo, &Q_Cheque}) {
        q->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(DateEdit1->date());
        q->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(DateEdit2->date());
    }
    for (plat::Query* q : {&Q_Cliente, &Q_Titulo, &Q_Cheque, &Q_Representante}) {
        q->open();
        q->fetchAll();
    }
    // Has to follow the construction of the report, which leaves this band disabled.
    rel->ChildOcorrencias->enabled = CheckBox_Ocorrencia->isChecked();
    return rel;
}

// Checks the period, then builds the report and shows or prints it. A wrong period ends with a
// message and the focus on the first date, before the client list is touched or a query is opened.
void TF_Relatorio_Analise_Credito_Orpel::Imprime(bool visualizar) {
    if (DateEdit1->isBlank() || DateEdit2->isBlank() || !DateEdit1->date().isValid() ||
        !DateEdit2->date().isValid()) {
        erroAnalise(QStringLiteral("Período inicial e/ou final inválido"));
        DateEdit1->setFocus();
        return;
    }
    // Equal dates pass, so a period of one day is allowed.
    if (DateEdit2->date() < DateEdit1->date()) {
        erroAnalise(QStringLiteral("Período inicial não pode ser maior que o final"));
        DateEdit1->setFocus();
        return;
    }
    MontaListaClientes();
    // Only printing asks for the configuration first; if that returns false, the method stops
    // before the report is built. The preview skips the question.
    if (!visualizar && !B_ConfiguraClick())
        return;
    // The report is destroyed when this method returns, so neither call below may hold on to it.
    std::unique_ptr<TF_Rel_Analise_Credito_Orpel> rel = CriaRelatorio();
    if (visualizar) {
        forms::TF_Preview::Mostra(*rel, this);
    } else {
        plat::report::printReport(*rel, &PrintDialog1);
    }
}

}  // namespace settlement
