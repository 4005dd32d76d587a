// The documents a payable title is tied to: the balance of an advance title
// over its invoices ("Nota Entrada"/"Compensação", the grids in
// _NotasEntrada), its conversion (_Conversao), the advance titles that paid
// this one ("Títulos de Adiantamento") and its approval history ("Histórico
// Aprovação").
#include <QGridLayout>
#include <QVBoxLayout>

#include "payables/GradeLeitura.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

namespace payables {

namespace {

// The balance of an advance title: what it advanced, what invoices,
// occurrences and settlements compensated and what came back through
// receivables. A title that is no (approved) advance has no row.
const char* const kSaldoAdiantamento = R"(WITH T AS (
SELECT T.* FROM TALDA_FIN.TITULO_PAGAR T
 WHERE T.SEQUENCIAL_TITULO_PAGAR = CAST(:CHAVE AS numeric) AND T.ORIGEM = 'A'
   AND COALESCE(T.SITUACAO_APROVACAO, 'N') <> 'R'
   AND EXISTS (SELECT 1 FROM TALDA_FIN.CUSTO_TITULO_PAGAR C
                 JOIN TALDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO
                WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)),
P AS (
SELECT AF.VALOR_ADIANTAMENTO VA, 0 C,
       TR.VALOR - PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, CAST(CURRENT_DATE AS timestamp)) R
  FROM T JOIN TALDA_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
  JOIN TALDA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR
  JOIN TALDA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER
UNION ALL
SELECT T.VALOR, VN.VALOR_PAGO, 0
  FROM T JOIN TALDA_MAT.VENCIMENTOS_NOTA VN ON VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
UNION ALL
SELECT T.VALOR, T.VALOR - COALESCE((SELECT SUM(VN.VALOR_PAGO) FROM TALDA_MAT.VENCIMENTOS_NOTA VN
                                     WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0), 0
  FROM T JOIN TALDA_FIN.PARAMETROS PA ON PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  JOIN TALDA_FIN.HISTORICO_OCORRENCIA H ON H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND H.ID_OCORRENCIA_PAGAR = PA.OCORRENCIA_ADIANTAMENTO
UNION ALL
SELECT T.VALOR, LEAST(NE.VALOR_TOTAL, T.VALOR), 0
  FROM T JOIN TALDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
 WHERE NOT EXISTS (SELECT 1 FROM TALDA_MAT.VENCIMENTOS_NOTA VN
                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT TT.VALOR, PT.VALOR_PAGO, 0
  FROM TALDA_FIN.TITULO_PAGAR TT
  JOIN TALDA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PT ON PT.SEQUENCIAL_TITULO_ADIANTAMENTO = TT.SEQUENCIAL_TITULO_PAGAR
 WHERE TT.SEQUENCIAL_TITULO_PAGAR = CAST(:CHAVE AS numeric)
UNION ALL
SELECT T.VALOR, 0, 0 FROM T
 WHERE T.SEQUENCIAL_NOTA_ENTRADA IS NULL
   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.ADIANTAMENTO_FORNECEDOR AF
                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))
SELECT /*PRG #4044*/ P.VA VALOR_ADIANTAMENTO, SUM(P.C) T_COMPENSADO, SUM(P.R) T_RESARCIDO,
       P.VA - SUM(P.C) - SUM(P.R) SALDO
  FROM P GROUP BY P.VA ORDER BY P.VA)";

// SUM(...) OVER () has no partition, so the whole total repeats on each row: payments of 100 and
// 50 give TOTAL_PAGO 150 on both. That lets a single text bound to the current row show the total
// wherever the grid's cursor stands. The LEFT JOIN keeps a payment whose supplier row is not
// found, with a null RAZAO_SOCIAL.
const char* const kTitulosAdiantamento =
    "SELECT /*PRG #4044*/ A.SEQUENCIAL_TITULO_PAGAR, A.NUMERO_TITULO, A.VALOR, A.DATA_BAIXA, "
    "A.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, PT.VALOR_PAGO, SUM(PT.VALOR_PAGO) OVER () TOTAL_PAGO "
    "FROM TALDA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PT "
    "JOIN TALDA_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = "
    "PT.SEQUENCIAL_TITULO_ADIANTAMENTO "
    "LEFT JOIN TALDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR "
    "WHERE PT.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar "
    "ORDER BY PT.ID_PAGAMENTO_TIT_COM_ADIANTAMENTO";

// ORDEM puts the creation row (1) ahead of the approval steps (2), which then follow by their id.
// The CASE falls to 'Pendente' for a null TIPO as well as for one it does not list. The parameter
// occurs in both halves of the UNION under one name, which AbreDocumentos sets once. USUARIO is
// cast in both halves so that the columns agree in type.
const char* const kHistoricoAprovacao =
    "SELECT /*PRG #4044*/ X.TIPO, X.DESCRICAO, X.USUARIO, X.DATA FROM ("
    "SELECT 'C' TIPO, 'Criação' DESCRICAO, CAST(T.USUARIO_CRIACAO AS varchar) USUARIO, "
    "T.DATA_CRIACAO DATA, 1 ORDEM, 0 ID FROM TALDA_FIN.TITULO_PAGAR T "
    "WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar "
    "UNION ALL "
    "SELECT A.TIPO, CASE A.TIPO WHEN 'V' THEN 'Visto' WHEN 'A' THEN 'Aprovação' "
    "WHEN 'R' THEN 'Redirecionada' WHEN 'N' THEN 'Não Aprovado' ELSE 'Pendente' END, "
    "CAST(A.USUARIO AS varchar), A.DATA, 2, A.ID_TITULO_PAGAR_APROVACAO "
    "FROM TALDA_FIN.TITULO_PAGAR_APROVACAO A "
    "WHERE A.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar) X "
    "ORDER BY X.ORDEM, X.ID, X.DATA";

// Gives back a closed query that the caller owns; its parameters still have to be set before it
// opens. The text is read as UTF-8 because the SQL itself carries accented descriptions such as
// 'Criação', which Latin-1 would garble.
std::unique_ptr<plat::Query> consultaDocumentos(const char* nome, const char* texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(QString::fromLatin1(nome));
    q->sql().setText(QString::fromUtf8(texto));
    return q;
}

}  // namespace

// Builds the document tabs and hooks without opening a query in its own body; AbreDocumentos later
// opens the two created here. Q_Total and Q_Cotacao must already exist, since they are
// dereferenced, and the tabs must have no layout yet, because Qt refuses a second one on the same
// widget.
void TF_Titulo_Pagar_Detalhe::criaDocumentos() {
    // The branches of P yield rows of (advance, compensated, returned), which the outer select
    // adds up per advance value. A title of 1000 with invoice instalments of 300 and 200 paid
    // gives two rows and a SALDO of 1000 - 500 - 0 = 500. If the configured advance occurrence is
    // also on record, its branch adds the remaining 1000 - 500 = 500 as compensated and SALDO
    // becomes 0.
    Q_Total->sql().setText(QString::fromUtf8(kSaldoAdiantamento));
    // The formats are set after opening, when the result's columns are there to be looked up by
    // name. A change to the SELECT's aliases has to be repeated here and in the texts bound below.
    Q_Total->afterOpen = [](plat::DataSet& d) {
        for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
            d.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    DS_Total = std::make_unique<plat::DataSource>(Q_Total.get());
    // The layout goes on to criaNotasEntrada further down, after the summary panel has been added,
    // so whatever that method appends comes below the balance.
    auto* v = new QVBoxLayout(TabSheet6);
    auto* resumo = new plat::Panel(QStringLiteral("pnlTotalAdiantamento"), TabSheet6);
    auto* g = new QGridLayout(resumo);
    // The column advances when the value is placed, not the caption, so both share one column:
    // SALDO, the fourth pair, has its caption at row 0, column 3 and its value at row 1, column 3.
    int coluna = 0;
    for (const auto& [f, t] :
         {std::pair{"VALOR_ADIANTAMENTO", "Valor Título"}, std::pair{"T_COMPENSADO", "Compensado"},
          std::pair{"T_RESARCIDO", "Ressarcido"}, std::pair{"SALDO", "Saldo"}}) {
        g->addWidget(new plat::Label(QStringLiteral("Label_") + QString::fromLatin1(f),
                                     QString::fromUtf8(t), resumo),
                     0, coluna);
        auto* valor = new plat::DBText(QStringLiteral("DBText_") + QString::fromLatin1(f), resumo);
        valor->setDataField(DS_Total.get(), QString::fromLatin1(f));
        g->addWidget(valor, 1, coluna++);
        // These are plain pointers to widgets created under the summary panel; the list must not
        // be used once that panel is gone.
        TextosAdiantamento.push_back(valor);
    }
    v->addWidget(resumo);
    criaNotasEntrada(v);
    // The exchange quote of the title: a contract's own rate, any other
    // title's index on its emission date.
    Q_Cotacao->afterOpen = [](plat::DataSet& d) {
        for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
            d.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral(",0.00"));
    };

    Q_TitulosAdiantamento = consultaDocumentos("Q_TitulosAdiantamento", kTitulosAdiantamento);
    Q_TitulosAdiantamento->afterOpen = [](plat::DataSet& d) {
        for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
            d.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    };
    // The grid and the total text below take the raw pointer of this source, so it has to be
    // created before them and stay alive as long as they use it.
    DS_TitulosAdiantamento = std::make_unique<plat::DataSource>(Q_TitulosAdiantamento.get());
    auto* a = new QVBoxLayout(tabTitulosAdiantamento);
    grdTitulosAdiantamento =
        GradeLeitura("grdTitulosAdiantamento", tabTitulosAdiantamento, DS_TitulosAdiantamento.get(),
                     {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                      {"NUMERO_TITULO", "Número Título"},
                      {"VALOR", "Valor Título"},
                      {"DATA_BAIXA", "Data Baixa"},
                      {"RAZAO_SOCIAL", "Fornecedor"},
                      {"VALOR_PAGO", "Valor Pago"}});
    a->addWidget(grdTitulosAdiantamento, 1);
    a->addWidget(new plat::Label(QStringLiteral("Label_TotalPago"), QStringLiteral("Total Pago"),
                                 tabTitulosAdiantamento));
    DBText_TotalPago = new plat::DBText(QStringLiteral("DBText_TotalPago"), tabTitulosAdiantamento);
    // Bound to the same source as the grid: TOTAL_PAGO is equal on all rows, so moving through the
    // grid leaves the shown total unchanged.
    DBText_TotalPago->setDataField(DS_TitulosAdiantamento.get(), QStringLiteral("TOTAL_PAGO"));
    a->addWidget(DBText_TotalPago);

    Q_HistoricoAprovacao = consultaDocumentos("Q_HistoricoAprovacao", kHistoricoAprovacao);
    // The advance's balance takes its formats again once the approvals open.
    Q_HistoricoAprovacao->afterOpen = [this](plat::DataSet&) {
        // The balance query may be closed at this point, and its hook looks columns up by name, so
        // it runs only on an open one. The hook is taken from the member when the approvals open,
        // so one assigned later than criaDocumentos is the one that runs.
        if (Q_Total->active() && Q_Total->afterOpen)
            Q_Total->afterOpen(*Q_Total);
    };
    DS_HistoricoAprovacao = std::make_unique<plat::DataSource>(Q_HistoricoAprovacao.get());
    auto* h = new QVBoxLayout(tbsHistoricoAprovacao);
    grdHistoricoAprovacao =
        GradeLeitura("grdHistoricoAprovacao", tbsHistoricoAprovacao, DS_HistoricoAprovacao.get(),
                     {{"DESCRICAO", "Tipo"}, {"USUARIO", "Usuário"}, {"DATA", "Data"}});
    h->addWidget(grdHistoricoAprovacao, 1);
    criaConversao();
}

// Expects the title dataset to stand on the title being shown, whose key is read once and given to
// all three queries. criaDocumentos must have run first, because it creates two of them along with
// their hooks.
void TF_Titulo_Pagar_Detalhe::AbreDocumentos() {
    const plat::Value chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    // Each query is closed before it gets the new key, so that opening it reads this title's rows
    // and not those of the one shown before. Opening the approvals, the second in the list, also
    // fires the hook that formats the balance again.
    for (plat::Query* q : {Q_TitulosAdiantamento.get(), Q_HistoricoAprovacao.get()}) {
        q->close();
        q->paramByName(QStringLiteral("sequencial_titulo_pagar")).setValue(chave);
        q->open();
    }
    // The tab's visibility follows the result just read, so the query has to be open by now: a
    // title that no advance paid has no such tab, and one payment is enough to bring it back for
    // the next title.
    tabTitulosAdiantamento->setTabVisible(!Q_TitulosAdiantamento->isEmpty());
    // This query names its parameter CHAVE, not sequencial_titulo_pagar, which keeps it out of the
    // loop above. It is open for the new key by the time AbreConversao runs.
    Q_TipoBaixa->close();
    Q_TipoBaixa->paramByName(QStringLiteral("CHAVE")).setValue(chave);
    Q_TipoBaixa->open();
    AbreConversao();
}

}  // namespace payables
