/*
 * Searches clients by region, agent, days late, block and one free field, shows them in a banded
 * grid, and from there opens a client's history or sends notices to the ticked clients. FormCreate
 * loads Q_Cliente with one of two texts, chosen by whether the user sees every region. The search
 * button turns the criteria into parameters plus one optional condition and reopens the query.
 * Grid, tick buttons, notices and the detail form share Q_Cliente, the first and last through
 * DS_Cliente. FormCreate must therefore run before a search, since it supplies the text and types
 * the parameters.
 */
#include "settlement/U_Historico_Cliente.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Field.h"
#include "frame/NumEdit.h"
#include "frame/U_Notify.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace settlement {

// The constructor points this at the newest instance, and the destructor clears it if it still
// names the form being destroyed.
TF_Historico_Cliente* F_Historico_Cliente = nullptr;

namespace {

// The client columns, the latest block and the credit totals of every
// client; the region rule differs between the two texts.
const char* const kClienteInterno =
    R"(SELECT /*PRG#4436*/ X.*,
       X.VALOR_CREDITO_TOTAL - X.VALOR_DEBITO_FINANCEIRO SALDO_LIMITE,
       PKG_CLIENTE.QTDE_TITULOS_VENCIDOS_CLIENTE(X.CODIGO_CLIENTE) QTDE_VENCIDOS,
       PKG_CLIENTE.VALOR_TITULOS_VENCIDOS_CLIENTE(X.CODIGO_CLIENTE) VALOR_VENCIDOS,
       CASE WHEN CAST(:dias_atraso AS numeric) = 1
            THEN PKG_CLIENTE.QTDE_TITULOS_ATRASOS_CLIENTE(X.CODIGO_CLIENTE) END QTDE_ATRASOS,
       CASE WHEN CAST(:dias_atraso AS numeric) = 1
            THEN PKG_CLIENTE.VALOR_TITULOS_ATRASOS_CLIENTE(X.CODIGO_CLIENTE) END VALOR_ATRASOS
  FROM (SELECT 0 NOTIFICAR, C.CODIGO_CLIENTE, C.CODIGO_CONTA_CONTABIL, C.SEQUENCIAL_MODELO_ROTULO,
               C.SEQUENCIAL_REGIAO_VENDA, C.RAZAO_SOCIAL, C.NOME_FANTAZIA NOME_FANTASIA,
               CONCAT(C.ENDERECO, ' ', C.NUMERO) ENDERECO, C.BAIRRO, C.CGC, C.INSCRICAO_ESTADUAL,
               C.E_MAIL, C.FONE, C.FAX, C.CEP_COBRANCA, C.CIDADE, C.CIDADE_COBRANCA, C.CAIXA_POSTAL,
               CONCAT(C.ENDERECO_COBRANCA, ' ', C.NUMERO_COBRANCA) ENDERECO_COBRANCA,
               C.BAIRRO_COBRANCA, C.UF_COBRANCA, C.CEP, C.E_MAIL_COBRANCA, C.FONE_COBRANCA,
               C.FAX_COBRANCA, C.CAIXA_POSTAL_COBRANCA, C.TIPO_PESSOA, C.UF, C.CGC_MATRIZ, C.SUFRAMA,
               C.LIMITE_CREDITO, C.DATA_CADASTRO, C.OBSERVACAO, C.ENVIAR_BANCO, C.CODIGO_BANDEIRA,
               C.SITUACAO, C.ESPECIAL, C.EXPORTADOR, C.CODIGO_CIDADE, C.CODIGO_CIDADE_COBRANCA,
               C.MOTIVO_INATIVO, C.CONTATO, C.SEQUENCIAL_TIPO_CLIENTE, C.SEQUENCIAL_SITUACAO_CLIENTE,
               C.SEQUENCIAL_TABELA_PRECO, C.PONTO_REFERENCIA_COBRANCA, C.CARGO_CONTATO,
               C.ESPECIE_PAGAMENTO, C.TIPO_TROCA, C.PONTO_REFERENCIA, C.ID_ENTIDADE, C.ALTERADO,
               C.CONTA_PROLABORE, C.DATA_ALTERACAO, C.CODIGO_ERRO, C.CODIGO_TEMPORARIO,
               C.QUEBRA_NOTA_ITENS, C.QUEBRA_NOTA_LINHA, C.ID_TIPO_TABELA, C.LIMITE_PEDIDO,
               C.ID_SETOR_ENTREGA,
               R.NOME DESCRICAO_REGIAO,
               TC.CODIGO_TIPO_CLIENTE, TC.DESCRICAO DESCRICAO_TIPO_CLIENTE,
               S.CODIGO_SITUACAO, S.DESCRICAO DESCRICAO_SITUACAO,
               TT.DESCRICAO DESCRICAO_TIPO_TABELA, SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
               NVL(HB.TIPO, 'X') TIPO_BLOQUEIO, HB.TIPO_MOTIVO,
               CASE WHEN HB.TIPO IS NULL THEN 'Nada Consta'
                    ELSE CASE HB.TIPO_MOTIVO WHEN 0 THEN 'Liberado' WHEN 1 THEN 'Aguardando Aprovação'
                              WHEN 2 THEN 'Inadimplente' WHEN 3 THEN 'Cadastro Vencido'
                              WHEN 4 THEN 'Sem Movimentação' WHEN 5 THEN 'Cliente Cancelado'
                              WHEN 6 THEN 'Falta de Documentação' WHEN 7 THEN 'Negativado'
                              WHEN 10 THEN 'Perca Mercantil' WHEN 11 THEN 'Com Restrição' END
               END MOTIVO_BLOQUEIO,
               NVL(CASE WHEN CFG.UTILIZA_REPLICACAO_DADOS = 1 AND RPL.VALOR_CREDITO_TOTAL IS NOT NULL
                        THEN RPL.VALOR_CREDITO_TOTAL
                        ELSE PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) END, 0) VALOR_CREDITO_TOTAL,
               NVL(CASE WHEN CFG.UTILIZA_REPLICACAO_DADOS = 1 AND RPL.VALOR_DEBITO_TOTAL IS NOT NULL
                        THEN RPL.VALOR_DEBITO_TOTAL
                        ELSE PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) END, 0) VALOR_DEBITO_FINANCEIRO
          FROM TALDA_FIN.CLIENTE C
          JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
          LEFT JOIN TALDA_FIN.REGIAO_VENDA R ON R.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
          LEFT JOIN TALDA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE
          LEFT JOIN TALDA_VEN.TIPO_TABELA TT ON TT.ID_TIPO_TABELA = C.ID_TIPO_TABELA
          LEFT JOIN TALDA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = C.ID_SETOR_ENTREGA
          LEFT JOIN TALDA.CONFIG_TALDA CFG ON TRUE
          LEFT JOIN LATERAL (SELECT H.TIPO, H.TIPO_MOTIVO FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                              WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1) HB ON TRUE
          LEFT JOIN LATERAL (SELECT L.VALOR_CREDITO_TOTAL, L.VALOR_DEBITO_TOTAL
                               FROM TALDA_VEN.HISTORICO_LIMITE_CREDITO_RPL L
                              WHERE L.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY L.DATA_ATUALIZACAO DESC, L.ID_HISTORICO_LIMITE_CREDITO DESC
                              LIMIT 1) RPL ON TRUE
         WHERE C.CODIGO_CLIENTE > 0
           AND (CAST(:dias_atraso AS numeric) <> 1
                OR (SELECT MAX(CAST(SYSDATE() AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date))
                      FROM TALDA_FIN.TITULO_RECEBER T
                     WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL)
                   BETWEEN CAST(:dia_inicial AS numeric) AND CAST(:dia_final AS numeric))
           AND (CAST(:REGIAO_VENDA AS numeric) = 0 OR C.SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO_VENDA AS numeric))%1) X
 WHERE (CAST(:tipo_bloqueio AS varchar) = 'T'
        OR (CAST(:tipo_bloqueio AS varchar) = 'B' AND X.TIPO_BLOQUEIO = 'B'
            AND ((CAST(:tipo_motivo AS numeric) = 0 AND X.TIPO_MOTIVO IS NOT NULL)
                 OR X.TIPO_MOTIVO = CAST(:tipo_motivo AS numeric))))
   /* este parametro é utilizado por prgs. que chamam este só para visualizar os detalhes - não retire-o */
   AND (CAST(:CHAVE AS numeric) = 0 OR X.CODIGO_CLIENTE = CAST(:CHAVE AS numeric))
 ORDER BY X.RAZAO_SOCIAL, X.CODIGO_CLIENTE)";

// Users without every region: the client's region is one of theirs and an
// agent of the client covers it.
const char* const kRegraPermissao = R"(
           AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT RU.SEQUENCIAL_REGIAO_VENDA FROM TALDA_FIN.REGIAO_USUARIO RU
                                              WHERE RU.USUARIO = SESSION_USER)
           AND EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE_REPRESENTANTE CR
                         JOIN TALDA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
                                                              AND RR.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
                        WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                          AND CR.DATA_EXCLUSAO IS NULL
                          AND (CAST(:Representante AS numeric) = 0
                               OR CR.CODIGO_REPRESENTANTE = CAST(:Representante AS numeric))))";

// Fills the same %1 as the rule above, for users who see every region. Agent 0 lets all clients
// through, even those without an agent. Any other agent needs a link to the client that has no
// exclusion date, and must also cover the client's own region.
const char* const kRegraSemPermissao = R"(
           AND (CAST(:Representante AS numeric) = 0
                OR EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE_REPRESENTANTE CR
                             JOIN TALDA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
                                                                  AND RR.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
                            WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              AND CR.CODIGO_REPRESENTANTE = CAST(:Representante AS numeric)
                              AND CR.DATA_EXCLUSAO IS NULL)))";

// The client's titles in the credit companies: the open ones without any
// settlement, and one row per title and settlement date, the first of which
// carries the title's open value.
const char* const kTituloEstat = R"(SELECT /*PRG#4436*/
       NVL(SUM(CASE WHEN X.DATA_BAIXA IS NULL AND X.DATA_VENCIMENTO < TRUNC(SYSDATE()) THEN X.QTDE END), 0) QUANTIDADE_VENCIDOS,
       NVL(SUM(CASE WHEN X.DATA_BAIXA IS NULL AND X.DATA_VENCIMENTO < TRUNC(SYSDATE()) THEN X.ABERTO END), 0) VALOR_VENCIDOS,
       NVL(SUM(CASE WHEN X.DATA_VENCIMENTO > TRUNC(SYSDATE()) AND X.ABERTO <> 0 THEN 1 END), 0) QUANTIDADE_A_VENCER,
       NVL(SUM(CASE WHEN X.DATA_VENCIMENTO > TRUNC(SYSDATE()) THEN X.ABERTO END), 0) VALOR_A_VENCER,
       NVL(SUM(CASE WHEN X.ABERTO <> 0 THEN 1 END), 0) QUANTIDADE_TOTAL_ABERTO,
       NVL(SUM(X.ABERTO), 0) VALOR_TOTAL_ABERTO
  FROM (SELECT T.DATA_BAIXA, T.DATA_VENCIMENTO, 1 QTDE,
               PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE()) ABERTO
          FROM TALDA_FIN.TITULO_RECEBER T
         WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL
           AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
           AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
           AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.RECEBIMENTO_FATURA R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
           AND %1
        UNION ALL
        SELECT T.DATA_BAIXA, T.DATA_VENCIMENTO,
               CASE WHEN R.ORDEM = 1 THEN 1 ELSE 0 END,
               CASE WHEN R.ORDEM = 1 THEN PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE()) ELSE 0 END
          FROM (SELECT D.SEQUENCIAL_TITULO_RECEBER,
                       ROW_NUMBER() OVER (PARTITION BY D.ORIGEM, D.SEQUENCIAL_TITULO_RECEBER ORDER BY D.DATA) ORDEM
                  FROM (SELECT DISTINCT 1 ORIGEM, SEQUENCIAL_TITULO_RECEBER, DATA FROM TALDA_FIN.RECEBIMENTO_TITULO
                        UNION ALL
                        SELECT DISTINCT 2, SEQUENCIAL_TITULO_RECEBER, DATA FROM TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE
                        UNION ALL
                        SELECT DISTINCT 3, SEQUENCIAL_TITULO_RECEBER, DATA FROM TALDA_FIN.RECEBIMENTO_FATURA) D) R
          JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
         WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE AND %1) X)";

// Goes into both halves of the title union, so it may name only the alias T, which both halves
// define. NVL turns a missing CODIGO_EMPENHO into -1, because NULL NOT IN a filled list is unknown
// in SQL and would drop those titles.
const char* const kTituloCredito =
    R"(T.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALDA_FIS.EMPRESA E WHERE E.PARTICIPA_CREDITO_COBRANCA = 1)
           AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS P)
           AND T.CODIGO_EMPRESA NOT IN (SELECT X.CODIGO_EMPRESA FROM TALDA_FIN.CREDITO_EMPRESAS_EXCLUIDAS X)
           AND NVL(T.CODIGO_EMPENHO, -1) NOT IN (SELECT X.CODIGO_EMPENHO FROM TALDA_FIN.CREDITO_EMPENHOS_EXCLUIDOS X))";

// Returns the same six figure names as the title query, so btnNotificarClick can add the two up by
// name. A cheque due today counts as overdue here, while a title due today does not. Because of
// the GROUP BY, a client without matching cheques gives no row at all, whereas the title query
// gives one row of zeros.
const char* const kChequeEstat = R"(SELECT /*PRG#4436*/ CH.CODIGO_CLIENTE,
       COUNT(CASE WHEN CH.DATA_BAIXA IS NULL AND CH.VENCIMENTO <= TRUNC(SYSDATE()) THEN 1 END) QUANTIDADE_VENCIDOS,
       NVL(SUM(CASE WHEN CH.DATA_BAIXA IS NULL AND CH.VENCIMENTO <= TRUNC(SYSDATE()) THEN CH.VALOR END), 0) VALOR_VENCIDOS,
       COUNT(CASE WHEN CH.DATA_BAIXA IS NULL AND CH.VENCIMENTO > TRUNC(SYSDATE()) THEN 1 END) QUANTIDADE_A_VENCER,
       NVL(SUM(CASE WHEN CH.DATA_BAIXA IS NULL AND CH.VENCIMENTO > TRUNC(SYSDATE()) THEN CH.VALOR END), 0) VALOR_A_VENCER,
       COUNT(CASE WHEN CH.DATA_BAIXA IS NULL THEN 1 END) QUANTIDADE_TOTAL_ABERTO,
       NVL(SUM(CASE WHEN CH.DATA_BAIXA IS NULL THEN CH.VALOR END), 0) VALOR_TOTAL_ABERTO
  FROM TALDA_FIN.CHEQUE_PRE CH
  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CH.CODIGO_EMPRESA
 WHERE CH.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND E.PARTICIPA_CREDITO_COBRANCA = 1
   AND TALDA.PERMISSAO_EMPRESA(CH.CODIGO_EMPRESA) = 1
 GROUP BY CH.CODIGO_CLIENTE)";

// Used for every number in the notice, the counts included, so a count of 3 is also written with
// two decimals.
const char* const kFormatoNotificacao = "#,###,##0.00";

// One grid column as montaGrade builds it; the position in the table below becomes the column's
// index in the grid.
struct ColunaCliente {
    // Zero-based position in the list given to setBands: 0 client data, 1 limit, 2 overdue, 3
    // late.
    int banda;
    const char* titulo;  // empty: the field's name
    // A column name of the client query's result; the search also puts it into its condition.
    const char* campo;
};

// The order matters, because other methods address columns by number: 1 is the code in
// ComboCampoChange, 2 the company name preselected in FormShow, and 14 and 15 the two late columns
// that are shown and hidden. Inserting a row higher up shifts all of these.
const ColunaCliente kColunasCliente[] = {
    {0, "Notificação", "NOTIFICAR"},
    {0, "Código", "CODIGO_CLIENTE"},
    {0, "Razão Social", "RAZAO_SOCIAL"},
    {0, "Nome Fantasia", "NOME_FANTASIA"},
    {0, "Motivo Bloqueio", "MOTIVO_BLOQUEIO"},
    {0, "CNPJ", "CGC"},
    {0, "Região Venda", "DESCRICAO_REGIAO"},
    {0, "Cidade", "CIDADE"},
    {0, "", "UF"},
    {1, "Limite", "VALOR_CREDITO_TOTAL"},
    {1, "Débito", "VALOR_DEBITO_FINANCEIRO"},
    {1, "Saldo", "SALDO_LIMITE"},
    {2, "Qtde", "QTDE_VENCIDOS"},
    {2, "Valor", "VALOR_VENCIDOS"},
    {3, "Qtde", "QTDE_ATRASOS"},
    {3, "Valor", "VALOR_ATRASOS"},
};
// Must match the band number of the two ATRASOS rows above and the position of "Atraso" in
// setBands.
constexpr int kBandaAtraso = 3;

// Runs a lookup through the shared search form and returns the chosen code. Callers treat a null
// result as nothing chosen. F_PesquisaGlobal must already exist, since it is dereferenced at once.
plat::Value pesquisaHist(const QString& sql,
                         const QList<std::pair<QString, plat::Value>>& valores) {
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    // The search form is shared, so its query may still be open from an earlier lookup; it is
    // closed before its text changes.
    p.Query->close();
    p.Query->sql().setText(sql);
    // Values go in after the text, because the parameters belong to the new statement. The
    // callers' texts also contain :wordsearch, which is not among these values.
    for (const auto& [nome, valor] : valores)
        p.Query->paramByName(nome).setValue(valor);
    // Both callers select the name first and the code second, and it is the code they store in
    // their edit box. A new lookup text has to keep that order.
    p.ResultField = 2;
    p.WordSearch = true;
    return p.Open();
}

// The cast drops any fraction. For the region and agent boxes, 0 means that the criterion is not
// used.
qint64 inteiroDe(const frame::TNumEdit* e) {
    return qint64(e->Value());
}

}  // namespace

// Prepares the SQL texts, buttons, menu and widgets without opening a query. The data source is
// made before montaGrade, which binds the grid to it, and the criteria are built before the grid
// so that they are added to the body layout first.
TF_Historico_Cliente::TF_Historico_Cliente(QWidget* owner) : forms::TF_EntryGrid2(owner) {
    setObjectName(QStringLiteral("F_Historico_Cliente"));
    setCaption(QStringLiteral("Histórico Cliente"));
    F_Historico_Cliente = this;
    Q_Cliente = std::make_unique<plat::Query>();
    Q_Cliente->setName(QStringLiteral("Q_Cliente"));
    // The tick column is the constant 0 NOTIFICAR in the select, with no table column behind it.
    // Cached updates let a row be edited and posted in the result set alone, so reopening the
    // query returns every tick to 0.
    Q_Cliente->setCachedUpdates(true);
    Q_Cliente->setUpdateObject(&updCliente);
    // This query and the next one only hold a finished text each, with the region rule put in
    // place of %1. FormCreate copies one of them into Q_Cliente.
    Q_ClientePermissao.setName(QStringLiteral("Q_ClientePermissao"));
    Q_ClientePermissao.sql().setText(
        QString::fromUtf8(kClienteInterno).arg(QString::fromUtf8(kRegraPermissao)));
    Q_ClienteSemPermissao.setName(QStringLiteral("Q_ClienteSemPermissao"));
    Q_ClienteSemPermissao.sql().setText(
        QString::fromUtf8(kClienteInterno).arg(QString::fromUtf8(kRegraSemPermissao)));
    // Finds the staff row of the database session's user; veTodasRegioes reads the region right
    // from it.
    Q_PermissaoUsuario.setName(QStringLiteral("Q_PermissaoUsuario"));
    Q_PermissaoUsuario.sql().setText(
        QStringLiteral("SELECT * FROM TALDA_RH.FUNCIONARIO WHERE USERNAME = SESSION_USER"));
    Q_Titulo_Estat.setName(QStringLiteral("Q_Titulo_Estat"));
    // arg() replaces every %1, so the open titles without settlement and the settled ones go
    // through the same company rules.
    Q_Titulo_Estat.sql().setText(
        QString::fromUtf8(kTituloEstat).arg(QString::fromUtf8(kTituloCredito)));
    Q_Cheque_Estat.setName(QStringLiteral("Q_Cheque_Estat"));
    Q_Cheque_Estat.sql().setText(QString::fromUtf8(kChequeEstat));
    // Whatever text a caller puts in, its amounts show as money.
    Q_Cliente->afterOpen = [](plat::DataSet& d) {
        // findField allows for absent columns, as the text may come from a caller.
        // VALOR_TITULOS_VENCIDOS and VALOR_TITULOS_ATRASO, for example, are not in this form's own
        // select.
        for (const char* c :
             {"VALOR_VENCIDOS", "VALOR_ATRASOS", "VALOR_CREDITO_TOTAL", "VALOR_DEBITO_FINANCEIRO",
              "SALDO_LIMITE", "VALOR_TITULOS_VENCIDOS", "VALOR_TITULOS_ATRASO"})
            if (plat::Field* f = d.findField(QLatin1String(c)))
                f->setDisplayFormat(QStringLiteral("##,###,##0.00"));
        // Counts are shown without decimals, again only where the column exists.
        for (const char* c : {"QTDE_VENCIDOS", "QTDE_ATRASOS"})
            if (plat::Field* f = d.findField(QLatin1String(c)))
                f->setDisplayFormat(QStringLiteral("###,###,##0"));
    };
    // The grid and the detail form both bind to this source, so they share one current row.
    DS_Cliente = std::make_unique<plat::DataSource>(Q_Cliente.get());

    // The inherited "new" button is turned into the one that opens the history of the current
    // client.
    B_Novo->setText(QStringLiteral("&Histórico"));
    B_Novo->setHint(QStringLiteral("Exibe o histórico do cliente"));
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    btnLocalizar =
        ToolBar1->insertButton(QStringLiteral("btnLocalizar"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localizar"), B_Sair);
    btnNotificar =
        ToolBar1->insertButton(QStringLiteral("btnNotificar"), QStringLiteral("&Notificar"),
                               QStringLiteral("Notificar Clientes"), B_Sair);
    btnLocalizar->onClick = [this](QWidget&) { btnLocalizarClick(); };
    btnNotificar->onClick = [this](QWidget&) { btnNotificarClick(); };
    // Hiding B_Filtro does not remove the filter: the popup menu still calls B_FiltroClick
    // directly, also by Alt+F.
    for (plat::SpeedButton* b : {B_Print, B_Altera, B_Exclui, B_Filtro})
        b->setVisible(false);

    PopupMenu2 = new plat::PopupMenu(QStringLiteral("PopupMenu2"), this);
    Histrico1 = PopupMenu2->addItem(QStringLiteral("Histrico1"), QStringLiteral("&Histórico"),
                                    QStringLiteral("Return"), [this] { B_NovoClick(); });
    Filtro2 = PopupMenu2->addItem(QStringLiteral("Filtro2"), QStringLiteral("&Filtro"),
                                  QStringLiteral("Alt+F"), [this] { B_FiltroClick(); });
    // Goes through the button's click instead of closing the form itself, so menu and toolbar
    // leave the same way.
    Sair2 = PopupMenu2->addItem(QStringLiteral("Sair2"), QStringLiteral("&Sair"),
                                QStringLiteral("Alt+F4"), [this] { B_Sair->click(); });
    setPopupMenu(PopupMenu2);

    montaCriterios();
    montaGrade();
    resize(1100, 640);
}

// The grid is a child widget, which Qt would delete only in the QWidget destructor. By then the
// unique_ptr members holding the query and data source are already gone, hence the explicit
// delete.
TF_Historico_Cliente::~TF_Historico_Cliente() {
    // The grid goes before the dataset it shows.
    delete grdClientes;
    grdClientes = nullptr;
    // A newer instance may have taken over the pointer, and that one must stay reachable.
    if (F_Historico_Cliente == this)
        F_Historico_Cliente = nullptr;
}

// Lays the criteria out in three rows: region and days late, agent and block, then field, operator
// and text. The handlers set here refer to the grid only when they fire, so it may be built
// afterwards.
void TF_Historico_Cliente::montaCriterios() {
    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(0, 0, 0, 0);
    auto rotulo = [painel](const char* nome, const char* texto) {
        return new plat::Label(QString::fromLatin1(nome), QString::fromUtf8(texto), painel);
    };
    g->addWidget(rotulo("Label1", "Região Venda"), 0, 0);
    CEdit3 = new frame::TNumEdit(QStringLiteral("CEdit3"), painel);
    SpeedButton3 =
        new plat::SpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("..."), painel);
    lbRegiao = rotulo("lbRegiao", "< Todas >");
    g->addWidget(CEdit3, 0, 1);
    g->addWidget(SpeedButton3, 0, 2);
    g->addWidget(lbRegiao, 0, 3);
    g->addWidget(rotulo("Label2", "Agente"), 1, 0);
    ceRepresentante = new frame::TNumEdit(QStringLiteral("ceRepresentante"), painel);
    b_Representante =
        new plat::SpeedButton(QStringLiteral("b_Representante"), QStringLiteral("..."), painel);
    lbRepresentante = rotulo("lbRepresentante", "< Todos >");
    g->addWidget(ceRepresentante, 1, 1);
    g->addWidget(b_Representante, 1, 2);
    g->addWidget(lbRepresentante, 1, 3);
    // Region and agent are whole codes, read later through inteiroDe, which would cut off
    // decimals.
    for (frame::TNumEdit* e : {CEdit3, ceRepresentante})
        e->setDecimals(0);

    CheckBox1 =
        new plat::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Dias Atraso"), painel);
    SpinEdit1 = new frame::TNumEdit(QStringLiteral("SpinEdit1"), painel);
    lbAte = rotulo("lbAte", "até");
    SpinEdit2 = new frame::TNumEdit(QStringLiteral("SpinEdit2"), painel);
    for (frame::TNumEdit* e : {SpinEdit1, SpinEdit2})
        e->setDecimals(0);
    g->addWidget(CheckBox1, 0, 4);
    g->addWidget(SpinEdit1, 0, 5);
    g->addWidget(lbAte, 0, 6);
    g->addWidget(SpinEdit2, 0, 7);
    CheckBox2 =
        new plat::CheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Bloqueados"), painel);
    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), painel);
    ComboBox1->setDropDownList(true);
    ComboBox1->setItems({QStringLiteral("Todos"), QStringLiteral("Aguardando Aprovação"),
                         QStringLiteral("Inadimplente"), QStringLiteral("Cadastro Vencido"),
                         QStringLiteral("Sem Movimentação"), QStringLiteral("Cliente Cancelado"),
                         QStringLiteral("Falta Documentação")});
    g->addWidget(CheckBox2, 1, 4);
    g->addWidget(ComboBox1, 1, 5, 1, 3);

    g->addWidget(rotulo("Label3", "&Campo"), 2, 0);
    ComboCampo = new plat::ComboBox(QStringLiteral("ComboCampo"), painel);
    ComboCampo->setDropDownList(true);
    g->addWidget(ComboCampo, 2, 1, 1, 3);
    g->addWidget(rotulo("Label4", "&Operador"), 2, 4);
    ComboBox2 = new plat::ComboBox(QStringLiteral("ComboBox2"), painel);
    ComboBox2->setDropDownList(true);
    // btnLocalizarClick compares the first three texts literally to recognise the pattern
    // operators, and ComboCampoChange picks "=" by its index 3. Renaming or reordering entries
    // means changing those places too.
    ComboBox2->setItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                         QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                         QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                         QStringLiteral("<>")});
    g->addWidget(ComboBox2, 2, 5);
    g->addWidget(rotulo("Label5", "Co&nteúdo"), 2, 6);
    edPesquisa = new plat::Edit(QStringLiteral("edPesquisa"), painel);
    g->addWidget(edPesquisa, 2, 7, 1, 2);
    g->setColumnStretch(8, 1);
    bodyLayout()->addWidget(painel);

    SpeedButton3->onClick = [this](QWidget&) { SpeedButton3Click(); };
    b_Representante->onClick = [this](QWidget&) { b_RepresentanteClick(); };
    // Leaving a code box checks the typed code and fills the label beside it. The lookup buttons
    // call the same two exit methods after a choice.
    CEdit3->onExit = [this](QWidget&) { CEdit3Exit(); };
    ceRepresentante->onExit = [this](QWidget&) { ceRepresentanteExit(); };
    // Builds a key handler that presses the given lookup button on F3. It captures the button
    // pointer by value, as the handler outlives this call.
    const auto f3 = [](plat::SpeedButton* botao) {
        return [botao](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                botao->click();
        };
    };
    CEdit3->onKeyDown = f3(SpeedButton3);
    ceRepresentante->onKeyDown = f3(b_Representante);
    CheckBox1->onClick = [this](QWidget&) { CheckBox1Click(); };
    CheckBox2->onClick = [this](QWidget&) { CheckBox2Click(); };
    ComboCampo->onChange = [this](QWidget&) { ComboCampoChange(); };
    // Leaving the box with text in it runs the search without the button. The test does not trim,
    // so a box holding only spaces also searches, but without a text condition.
    edPesquisa->onExit = [this](QWidget&) {
        if (!edPesquisa->text().isEmpty())
            btnLocalizarClick();
    };
}

// Turns kColunasCliente into grid columns and puts the three tick buttons beside the grid.
// DS_Cliente must exist by now.
void TF_Historico_Cliente::montaGrade() {
    auto* area = new QWidget(body());
    auto* h = new QHBoxLayout(area);
    h->setContentsMargins(0, 0, 0, 0);
    grdClientes = new plat::BandedGridView(QStringLiteral("grdClientes"), area);
    // The order gives the band numbers that kColunasCliente and kBandaAtraso rely on.
    grdClientes->setBands(
        {plat::GridBand(QStringLiteral("Dados Cliente")), plat::GridBand(QStringLiteral("Limite")),
         plat::GridBand(QStringLiteral("Vencidos")), plat::GridBand(QStringLiteral("Atraso"))});
    std::vector<plat::GridViewColumn> colunas;
    for (const ColunaCliente& c : kColunasCliente) {
        // An empty title is passed on as it is, which leaves the field's name as the heading, as
        // for UF.
        plat::GridViewColumn col(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), 90);
        col.band = c.banda;
        // Only the tick column can be edited. The other columns show client data that this screen
        // does not change.
        col.readOnly = QLatin1String(c.campo) != QLatin1String("NOTIFICAR");
        if (!col.readOnly) {
            col.kind = plat::ColumnKind::CheckBox;
            col.width = 70;
        }
        if (QLatin1String(c.campo) == QLatin1String("RAZAO_SOCIAL"))
            col.width = 240;
        colunas.push_back(col);
    }
    grdClientes->setColumns(std::move(colunas));
    grdClientes->setAllowGrouping(false);
    grdClientes->setDataSource(DS_Cliente.get());
    // A double click presses the history button, so it meets the same check for an empty list in
    // B_NovoClick.
    grdClientes->onDblClick = [this](QWidget&) { B_Novo->click(); };
    h->addWidget(grdClientes, 1);
    auto* lado = new QWidget(area);
    auto* v = new QVBoxLayout(lado);
    btnMarcarTodosImportar = new plat::Button(QStringLiteral("btnMarcarTodosImportar"),
                                              QStringLiteral("Selecionar Todos"), lado);
    btnDesmarcarTodosImportar = new plat::Button(QStringLiteral("btnDesmarcarTodosImportar"),
                                                 QStringLiteral("Desmarcar Todos"), lado);
    btnInverterTodosImportar = new plat::Button(QStringLiteral("btnInverterTodosImportar"),
                                                QStringLiteral("Inverter Seleção"), lado);
    for (plat::Button* b :
         {btnMarcarTodosImportar, btnDesmarcarTodosImportar, btnInverterTodosImportar})
        v->addWidget(b);
    v->addStretch(1);
    btnMarcarTodosImportar->onClick = [this](QWidget&) { btnMarcarTodosImportarClick(); };
    btnDesmarcarTodosImportar->onClick = [this](QWidget&) { btnDesmarcarTodosImportarClick(); };
    btnInverterTodosImportar->onClick = [this](QWidget&) { btnInverterTodosImportarClick(); };
    h->addWidget(lado);
    bodyLayout()->addWidget(area, 1);
}

// Creates the detail form, chooses the query text by the user's rights and gives each parameter a
// type and a neutral value. FormShow relies on both the detail form and the parameters.
void TF_Historico_Cliente::FormCreate() {
    TF_EntryGrid2::FormCreate();
    F_Historico_Cliente_Detalhe = plat::Form::create<TF_Historico_Cliente_Detalhe>(this);
    AprovacaoPedido_Showing = false;
    Q_Cliente->close();
    // The right is read once here for the client list. The region and agent lookups read it again
    // each time they run.
    Q_Cliente->sql().setText(veTodasRegioes() ? Q_ClienteSemPermissao.sql().text()
                                              : Q_ClientePermissao.sql().text());
    // Zero switches a criterion off: 0 for region, agent or key matches all clients, and 0 for
    // dias_atraso skips the range test and leaves the two late columns null. Setting the type as
    // well means no parameter is left untyped when the query first opens.
    for (const char* p : {"DIAS_ATRASO", "DIA_INICIAL", "DIA_FINAL", "REGIAO_VENDA",
                          "REPRESENTANTE", "TIPO_MOTIVO", "CHAVE"}) {
        plat::Param& param = Q_Cliente->paramByName(QLatin1String(p));
        param.setDataType(plat::FieldType::Float);
        param.setAsFloat(0);
    }
    // 'T' takes clients with or without a block, and then tipo_motivo is not looked at. Only 'B'
    // asks for a latest block record of type 'B'.
    Q_Cliente->paramByName(QStringLiteral("TIPO_BLOQUEIO")).setAsString(QStringLiteral("T"));
    // A borrowed pointer: Q_Cliente's unique_ptr keeps the ownership.
    MainTable = Q_Cliente.get();
    cxGridBandTV = grdClientes;
}

// Asks the database on each call, so a changed right counts from the next lookup. A user without a
// staff row, or with the column missing, null or other than 1, is held to their own regions.
bool TF_Historico_Cliente::veTodasRegioes() {
    Q_PermissaoUsuario.close();
    Q_PermissaoUsuario.open();
    if (Q_PermissaoUsuario.isEmpty())
        return false;
    const plat::Field* f = Q_PermissaoUsuario.findField(QStringLiteral("VISUALIZAR_REGIOES"));
    return f && !f->isNull() && f->asFloat() == 1;
}

// Hands the detail form the current company and the entity block setting, taking an unset setting
// as 0. It runs when the list is shown and again just before the detail opens, so a company
// changed in between is picked up.
void TF_Historico_Cliente::passaParaDetalhe() {
    F_Historico_Cliente_Detalhe->v_DEFAULT_COMPANY = frame::CurrentCompany();
    const plat::Value bloqueio = frame::ConfigValue(QStringLiteral("utiliza_bloqueio_entidade"));
    F_Historico_Cliente_Detalhe->v_utiliza_bloqueio_entidade =
        bloqueio.isNull() ? 0 : bloqueio.toDouble();
}

// Starts the screen with no clients listed and the optional criteria hidden. The key is set before
// the base class's FormShow, so that if the query is opened there, it already carries it.
void TF_Historico_Cliente::FormShow() {
    passaParaDetalhe();
    Q_Cliente->close();
    // The select keeps only codes above 0, so a key of -1 matches no client and avoids loading the
    // whole list at the start. btnLocalizarClick sets the key back to 0.
    Q_Cliente->paramByName(QStringLiteral("CHAVE")).setAsFloat(-1);
    TF_EntryGrid2::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    veTodasRegioes();
    QStringList campos = ComboCampo->items();
    // The entries are the grid's own headings, because btnLocalizarClick finds the column again by
    // comparing texts.
    for (int c = 0; c < grdClientes->columnCount(); ++c)
        campos << grdClientes->captionOf(c);
    ComboCampo->setItems(campos);
    // Index 2 is "Razão Social", following the column order, and with operator 0 the default
    // search is for a company name containing the text.
    ComboCampo->setItemIndex(2);
    ComboBox2->setItemIndex(0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpinEdit1, SpinEdit2, lbAte, ComboBox1, B_Print})
        w->setVisible(false);
    // Columns 14 and 15 are QTDE_ATRASOS and VALOR_ATRASOS, which the select leaves null unless
    // the days criterion is on. CheckBox1Click shows them again together with their band.
    grdClientes->setColumnVisible(14, false);
    grdClientes->setColumnVisible(15, false);
    grdClientes->setBandVisible(kBandaAtraso, false);
}

void TF_Historico_Cliente::FormDestroy() {
    TF_EntryGrid2::FormDestroy();
    // The console went with the list's owned forms.
    F_Historico_Cliente_Detalhe = nullptr;
}

// ------------------------------------------------------------------ criteria

void TF_Historico_Cliente::SpeedButton3Click() {
    // The valid agents depend on the region, so the agent is reset before a new region is picked.
    // This happens even if the lookup is then cancelled.
    ceRepresentante->setValue(0);
    lbRepresentante->setCaption(QStringLiteral("<Todos>"));
    CEdit3->setFocus();
    // Both texts return the name and then the code, as pesquisaHist needs. The second offers only
    // regions linked to the session user in REGIAO_USUARIO.
    const QString sql =
        veTodasRegioes()
            ? QStringLiteral(
                  "SELECT * FROM (SELECT R.NOME \"Nome\", R.SEQUENCIAL_REGIAO_VENDA \"Região\"\n"
                  "  FROM TALDA_FIN.REGIAO_VENDA R) X\n"
                  " WHERE UPPER(X.\"Nome\") LIKE :wordsearch ORDER BY 1")
            : QStringLiteral(
                  "SELECT * FROM (SELECT R.NOME \"Nome\", R.SEQUENCIAL_REGIAO_VENDA \"Região\"\n"
                  "  FROM TALDA_FIN.REGIAO_VENDA R\n"
                  "  JOIN TALDA_FIN.REGIAO_USUARIO U ON U.SEQUENCIAL_REGIAO_VENDA = "
                  "R.SEQUENCIAL_REGIAO_VENDA\n"
                  " WHERE U.USUARIO = SESSION_USER) X\n"
                  " WHERE UPPER(X.\"Nome\") LIKE :wordsearch ORDER BY 1");
    // A cancelled lookup leaves the region that was there before.
    const plat::Value v = pesquisaHist(sql, {});
    if (v.isNull())
        return;
    CEdit3->setValue(v.toDouble());
    // Setting the value from code is followed by the exit check by hand, so the chosen region is
    // validated and named like a typed one.
    CEdit3Exit();
}

// Checks the typed region and shows its name; 0 means all regions and needs no query. For a user
// with every region it is enough that the region is linked to some user, while others need a link
// of their own.
void TF_Historico_Cliente::CEdit3Exit() {
    const qint64 regiao = inteiroDe(CEdit3);
    if (regiao == 0) {
        lbRegiao->setCaption(QStringLiteral("< Todas >"));
        return;
    }
    plat::Query q;
    q.sql().setText(
        veTodasRegioes()
            ? QStringLiteral("SELECT 1 FROM TALDA_FIN.REGIAO_USUARIO\n"
                             " WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO LIMIT 1")
            : QStringLiteral(
                  "SELECT 1 FROM TALDA_FIN.REGIAO_USUARIO\n"
                  " WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO AND USUARIO = SESSION_USER"));
    q.paramByName(QStringLiteral("REGIAO")).setAsInteger(regiao);
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(
            QStringLiteral("O usuário não tem permissão para visualizar esta região de Venda!"),
            plat::MsgType::Warning, plat::Btn::Ok);
        // The focus goes back to the box, and the exception then stops whatever called the check,
        // SpeedButton3Click included, so the label is not filled for a refused region.
        CEdit3->setFocus();
        throw plat::SilentAbort();
    }
    lbRegiao->setCaption(frame::LookupValue(QStringLiteral("TALDA_FIN.REGIAO_VENDA"),
                                            QStringLiteral("NOME"),
                                            QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(),
                                            plat::Value(regiao))
                             .toString());
}

namespace {

// The agents of a region (any when 0) within the user's regions.
QString regraRepresentante(bool todas) {
    // DISTINCT is needed because the join gives one row per region: an agent covering three
    // regions would appear three times when the region is 0. The text ends inside its WHERE
    // clause, so a caller can append a further AND, as ceRepresentanteExit does.
    return QStringLiteral(
               "SELECT DISTINCT R.NOME_FANTASIA \"Fantasia\", R.CODIGO_REPRESENTANTE \"Código\", "
               "R.RAZAO_SOCIAL\n"
               "  FROM TALDA_FIN.REPRESENTANTE R\n"
               "  JOIN TALDA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = "
               "R.CODIGO_REPRESENTANTE\n"
               " WHERE (CAST(:sequencial_regiao_venda AS numeric) = 0\n"
               "        OR RR.SEQUENCIAL_REGIAO_VENDA = CAST(:sequencial_regiao_venda AS "
               "numeric))") +
           (todas ? QString()
                  : QStringLiteral(
                        "\n   AND RR.SEQUENCIAL_REGIAO_VENDA IN (SELECT U.SEQUENCIAL_REGIAO_VENDA\n"
                        "        FROM TALDA_FIN.REGIAO_USUARIO U WHERE U.USUARIO = SESSION_USER)"));
}

}  // namespace

void TF_Historico_Cliente::b_RepresentanteClick() {
    ceRepresentante->setFocus();
    // The outer select drops RAZAO_SOCIAL, leaving the code as the second column that pesquisaHist
    // returns.
    const QString sql =
        QStringLiteral("SELECT \"Fantasia\", \"Código\" FROM (") +
        regraRepresentante(veTodasRegioes()) +
        QStringLiteral(") X\n WHERE UPPER(X.\"Fantasia\") LIKE :wordsearch ORDER BY 2");
    // The region now in the box narrows the agents offered; 0 offers those of all regions the user
    // may see.
    const plat::Value v = pesquisaHist(
        sql, {{QStringLiteral("sequencial_regiao_venda"), plat::Value(inteiroDe(CEdit3))}});
    if (v.isNull())
        return;
    ceRepresentante->setValue(v.toDouble());
    ceRepresentanteExit();
}

// Looks the typed agent up under the same rule as the lookup list, so a code that the list would
// not offer is refused here too. 0 means all agents.
void TF_Historico_Cliente::ceRepresentanteExit() {
    const qint64 codigo = inteiroDe(ceRepresentante);
    if (codigo == 0) {
        lbRepresentante->setCaption(QStringLiteral("< Todos >"));
        return;
    }
    plat::Query q;
    // The extra AND is joined to the rule's open WHERE clause before the bracket closes, where the
    // alias R is still valid.
    q.sql().setText(QStringLiteral("SELECT RAZAO_SOCIAL FROM (") +
                    regraRepresentante(veTodasRegioes()) +
                    QStringLiteral("\n   AND R.CODIGO_REPRESENTANTE = :CODIGO) X"));
    q.paramByName(QStringLiteral("sequencial_regiao_venda")).setAsInteger(inteiroDe(CEdit3));
    q.paramByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
    q.open();
    if (q.isEmpty()) {
        // Clears the label first, so the name of the previous agent does not stay beside a refused
        // code.
        lbRepresentante->setCaption(QString());
        plat::messageDlg(QStringLiteral("Representante inexistente para esta Região de Venda!"),
                         plat::MsgType::Error, plat::Btn::Ok);
        ceRepresentante->setFocus();
        throw plat::SilentAbort();
    }
    lbRepresentante->setCaption(q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString());
}

// Shows or hides the range boxes, the band and its two columns as one, since the late figures
// exist only while this criterion is on.
void TF_Historico_Cliente::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit1, SpinEdit2, lbAte})
        w->setVisible(on);
    if (on) {
        // Each time it is ticked the range restarts at 0 to 0, which finds clients whose oldest
        // open title falls due today.
        SpinEdit1->setValue(0);
        SpinEdit2->setValue(0);
    }
    grdClientes->setBandVisible(kBandaAtraso, on);
    grdClientes->setColumnVisible(14, on);
    grdClientes->setColumnVisible(15, on);
}

void TF_Historico_Cliente::CheckBox2Click() {
    ComboBox1->setVisible(CheckBox2->isChecked());
    if (CheckBox2->isChecked())
        ComboBox1->setItemIndex(0);
}

// Choosing the client code switches the operator to "=", index 3, since a code is normally looked
// up whole. The user can still change it afterwards.
void TF_Historico_Cliente::ComboCampoChange() {
    if (ComboCampo->text() == grdClientes->captionOf(1))
        ComboBox2->setItemIndex(3);
}

// ------------------------------------------------------------------ search

Comparacao TF_Historico_Cliente::Predicado(const QString& operador, const QString& valor) const {
    // The namespace qualifier is needed because the plain name would find this member instead of
    // the free function. "PESQUISA" must be the parameter that btnLocalizarClick binds.
    return settlement::Predicado(operador, valor, QStringLiteral("PESQUISA"));
}

// Checks the range, fills the parameters, builds at most one condition from field, operator and
// text, and hands it to AplicaFiltro. When that leaves the SQL text unchanged, the query is
// reopened here so the new values take effect.
void TF_Historico_Cliente::btnLocalizarClick() {
    // Equal limits are allowed: 30 to 30 finds clients whose oldest open title is exactly 30 days
    // late. With the box unticked the range is not checked at all.
    if (CheckBox1->isChecked() && inteiroDe(SpinEdit2) < inteiroDe(SpinEdit1)) {
        plat::messageDlg(QStringLiteral("Dias atraso inicial não pode ser maior que o final"),
                         plat::MsgType::Error, plat::Btn::Ok);
        SpinEdit1->setFocus();
        return;
    }
    // Stays in force when no heading matches the combo, and whenever AprovacaoPedido_Showing is
    // set, which makes the search go by client code whatever field is selected.
    QString campo = QStringLiteral("CODIGO_CLIENTE");
    if (!AprovacaoPedido_Showing) {
        for (int c = 0; c < grdClientes->columnCount(); ++c)
            if (grdClientes->captionOf(c) == ComboCampo->text()) {
                campo = grdClientes->column(c).fieldName;
                break;
            }
    }
    plat::Query& q = *Q_Cliente;
    const bool dias = CheckBox1->isChecked();
    // The range measures the client's oldest open title. With 30 and 60, a client whose open
    // titles are 10 and 75 days late is left out, because 75 is the figure compared. Unticked, all
    // three values are 0 and the test is skipped.
    q.paramByName(QStringLiteral("dias_atraso")).setAsFloat(dias ? 1 : 0);
    q.paramByName(QStringLiteral("dia_inicial"))
        .setAsFloat(dias ? double(inteiroDe(SpinEdit1)) : 0);
    q.paramByName(QStringLiteral("dia_final")).setAsFloat(dias ? double(inteiroDe(SpinEdit2)) : 0);
    q.paramByName(QStringLiteral("tipo_bloqueio"))
        .setAsString(CheckBox2->isChecked() ? QStringLiteral("B") : QStringLiteral("T"));
    // Removes the -1 set by FormShow, which would otherwise keep the result empty.
    q.paramByName(QStringLiteral("chave")).setAsFloat(0);
    // An index of -1, meaning nothing selected, is sent as 0, the value for any reason.
    q.paramByName(QStringLiteral("tipo_motivo"))
        .setAsFloat(ComboBox1->itemIndex() < 0 ? 0 : ComboBox1->itemIndex());
    q.paramByName(QStringLiteral("regiao_venda")).setAsFloat(double(inteiroDe(CEdit3)));
    q.paramByName(QStringLiteral("representante")).setAsFloat(double(inteiroDe(ceRepresentante)));

    plat::WaitCursor espera;
    const QString texto = edPesquisa->text().trimmed();
    QString condicao;
    if (!texto.isEmpty()) {
        // The column's type is known only while the query is open. When it is closed or lacks the
        // field, the search treats the column as text.
        const plat::Field* f = q.active() ? q.findField(campo) : nullptr;
        const bool ehTexto = !f || f->dataType() == plat::FieldType::String ||
                             f->dataType() == plat::FieldType::Memo;
        const QString operador = ComboBox2->text();
        const bool like = operador == QLatin1String("Contendo") ||
                          operador == QLatin1String("Iniciado") ||
                          operador == QLatin1String("Finalizado");
        plat::Value valor;
        // The column is upper-cased here and the typed text below, so text is compared without
        // regard to case.
        QString coluna = QStringLiteral("UPPER (") + campo + QStringLiteral(") ");
        Comparacao c;
        if (ehTexto) {
            c = Predicado(operador, texto.toUpper());
            valor = plat::Value(c.valor.toUpper());
        } else {
            const std::optional<double> numero = plat::fmt::strToFloat(texto);
            // Text that is not a number ends the search before the filter is touched, so the list
            // on screen stays. The parameters above already hold the new criteria, but they take
            // effect only at the next opening.
            if (!numero) {
                plat::messageDlg(QStringLiteral("Valor Inválido!"), plat::MsgType::Error,
                                 plat::Btn::Ok);
                return;
            }
            // The number compares as a number; the text operators see its digits.
            const QString escrito = plat::fmt::formatFloat(QStringLiteral("0.##########"), *numero);
            c = Predicado(operador, escrito);
            if (like) {
                // A pattern needs text on both sides, so the number column is cast to varchar.
                // PostgreSQL writes decimals with a point there, so a value formatted as 1,5 is
                // changed to 1.5 in order to match.
                coluna = QStringLiteral("CAST(") + campo + QStringLiteral(" AS varchar) ");
                valor = plat::Value(c.valor.replace(QLatin1Char(','), QLatin1Char('.')));
            } else {
                // For = < > and the like, the number itself is bound and c.valor is not used. That
                // keeps 9 below 10, which a comparison as text would reverse.
                coluna = campo + QLatin1Char(' ');
                valor = plat::Value(*numero);
            }
        }
        condicao = coluna + c.texto;
        // The base text has no :PESQUISA, so the parameter may not exist before the first text
        // search. It is added and filled before AplicaFiltro, so the value is ready if the query
        // is opened there.
        plat::Param* p = q.params().find(QStringLiteral("PESQUISA"));
        if (!p)
            p = &q.params().add(QStringLiteral("PESQUISA"));
        p->setValue(valor);
    }
    // Searching "SILVA" and then "SOUZA" with the same field and operator gives the same SQL, as
    // only the parameter differs. Comparing the texts before and after reveals this case.
    const QString antes = q.sql().text();
    AplicaFiltro(condicao);
    // Same text: the filter left the query as it was, with its old values.
    if (q.sql().text() == antes) {
        q.close();
        q.open();
    }
}

// Goes straight to one client's history: fills in the code, searches and presses the history
// button. The onShow handler runs first, so that defaults it may set do not overwrite the criteria
// entered here.
void TF_Historico_Cliente::Detalhe_Historico_Cliente(const QString& Codigo_Cliente) {
    if (onShow)
        onShow(*this);
    edPesquisa->setText(Codigo_Cliente);
    ComboCampo->setItemIndex(0);
    ComboBox2->setText(QStringLiteral("="));
    btnLocalizarClick();
    // If the search found nobody, B_NovoClick returns on the empty result and no detail form
    // opens.
    B_Novo->click();
}

// ------------------------------------------------------------------ marks

void TF_Historico_Cliente::marca(int (*regra)(int atual)) {
    // Applies the rule to each row the grid reports and posts those whose tick changes. The
    // callback is a plain function pointer, so callers can pass only lambdas without captures. The
    // query's current row ends up on the last client located, not where it was before.
    plat::Query& q = *Q_Cliente;
    if (!q.active())
        return;
    const int codigo = q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
    // The row list is copied before the loop, so the edits below cannot disturb the iteration.
    const std::vector<int> linhas = grdClientes->rowsInViewOrder();
    for (int linha : linhas) {
        // valueAt reads a row without moving to it, but editing works on the current row. The
        // client code therefore leads the cursor there, and a row that cannot be located is
        // skipped.
        const plat::Value chave = q.valueAt(linha, codigo);
        if (!q.locate(QStringLiteral("CODIGO_CLIENTE"), {chave}))
            continue;
        plat::Field& marca = q.fieldByName(QStringLiteral("NOTIFICAR"));
        // A missing tick counts as 0.
        const int atual = marca.isNull() ? 0 : int(marca.asFloat());
        const int nova = regra(atual);
        // Rows already in the wanted state are not edited, which avoids posting and caching
        // updates that change nothing.
        if (nova == atual)
            continue;
        q.edit();
        marca.setAsInteger(nova);
        q.post();
    }
}

void TF_Historico_Cliente::btnMarcarTodosImportarClick() {
    marca([](int) { return 1; });
}

void TF_Historico_Cliente::btnDesmarcarTodosImportarClick() {
    marca([](int) { return 0; });
}

// Anything other than 1 becomes 1, so a missing tick, read as 0, ends up ticked.
void TF_Historico_Cliente::btnInverterTodosImportarClick() {
    marca([](int atual) { return atual == 1 ? 0 : 1; });
}

// ------------------------------------------------------------------ notice

void TF_Historico_Cliente::btnNotificarClick() {
    if (plat::messageDlg(QStringLiteral("Deseja Gerar Notificações para os Clientes Selecionados?"),
                         plat::MsgType::Confirmation,
                         plat::Btn::Yes | plat::Btn::No) != plat::mrYes)
        return;
    // The form is let go through release() on both ways out, after the dialog closes and in the
    // catch block, so a failing query does not leave it behind.
    auto* notify = plat::Form::create<frame::TF_Notify>(this);
    frame::TListaEntidades lista;
    const auto numero = [](double v) {
        return plat::fmt::formatFloat(QString::fromLatin1(kFormatoNotificacao), v);
    };
    try {
        plat::Query& q = *Q_Cliente;
        // With no open query the list stays empty, and the notice form is still shown.
        if (q.active()) {
            // recordCount may cover only the rows read so far. Fetching the rest makes the loop
            // reach every ticked client.
            q.fetchAll();
            const auto col = [&q](const char* c) {
                return q.fieldByName(QLatin1String(c)).index();
            };
            const int cNotificar = col("NOTIFICAR");
            for (int r = 0; r < q.recordCount(); ++r) {
                // Only ticked rows go further, so the two queries below run once for each ticked
                // client and not for the whole list.
                if (q.valueAt(r, cNotificar).toDouble() != 1)
                    continue;
                auto destinatario = std::make_shared<frame::TEntidade>();
                destinatario->idEntidade = q.valueAt(r, col("ID_ENTIDADE")).toInt();
                // Collects titles and cheques together, in the order of colunas: counts at even
                // positions, amounts at odd ones. Two overdue titles of 300.00 in all and one
                // overdue cheque of 50.00 give t[0] = 3 and t[1] = 350.00.
                double t[6] = {0, 0, 0, 0, 0, 0};
                const char* const colunas[6] = {"QUANTIDADE_VENCIDOS",     "VALOR_VENCIDOS",
                                                "QUANTIDADE_A_VENCER",     "VALOR_A_VENCER",
                                                "QUANTIDADE_TOTAL_ABERTO", "VALOR_TOTAL_ABERTO"};
                const plat::Value cliente = q.valueAt(r, col("CODIGO_CLIENTE"));
                // Each query is closed before it is bound to the next client, so the figures of
                // the previous one cannot be read again.
                for (plat::Query* e : {&Q_Titulo_Estat, &Q_Cheque_Estat}) {
                    e->close();
                    e->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
                    e->open();
                    // The cheque query has no row for a client without cheques. The totals then
                    // keep what the titles contributed.
                    if (!e->isEmpty())
                        for (int i = 0; i < 6; ++i)
                            t[i] += e->fieldByName(QLatin1String(colunas[i])).asFloat();
                    e->close();
                }
                // These tags are added with empty text, as this screen has no values for them; the
                // client tags below are filled from the row and the totals.
                for (const char* tag :
                     {"<EMPRESA_CNPJ>", "<EMPRESA_RAZAO_SOCIAL>", "<EMPRESA_ENDERECO>",
                      "<EMPRESA_CEP>", "<EMPRESA_UF>", "<EMPRESA_CIDADE>", "<LISTA_ANEXO>"})
                    destinatario->adicionarTag(plat::Value(QString::fromLatin1(tag)),
                                               plat::Value(QString()));
                const auto tag = [&](const char* nome, const QString& valor) {
                    destinatario->adicionarTag(plat::Value(QString::fromLatin1(nome)),
                                               plat::Value(valor));
                };
                tag("<CLIENTE_CNPJ>", q.valueAt(r, col("CGC")).toString());
                tag("<CLIENTE_RAZAO_SOCIAL>", q.valueAt(r, col("RAZAO_SOCIAL")).toString());
                // Despite their names, the LISTA tags receive counts and the TOTAL tags amounts:
                // t[0], t[2] and t[4] against t[1], t[3] and t[5].
                tag("<CLIENTE_LISTA_ATRASADOS>", numero(t[0]));
                tag("<CLIENTE_TOTAL_ATRASADOS>", numero(t[1]));
                tag("<CLIENTE_LISTA_VENCER>", numero(t[2]));
                tag("<CLIENTE_TOTAL_VENCER>", numero(t[3]));
                tag("<CLIENTE_LISTA_ABERTOS>", numero(t[4]));
                tag("<CLIENTE_TOTAL_ABERTOS>", numero(t[5]));
                tag("<CLIENTE_LIMITE_CREDITO>",
                    numero(q.valueAt(r, col("VALOR_CREDITO_TOTAL")).toDouble()));
                // Comes ready from the select as total credit less financial debt, so 10,000.00 of
                // credit and 2,500.00 of debt give 7,500.00.
                tag("<CLIENTE_SALDO_LIMITE_CREDITO>",
                    numero(q.valueAt(r, col("SALDO_LIMITE")).toDouble()));
                lista.push_back(destinatario);
            }
        }
        // The recipients must be handed over before showModal, which returns only when the user
        // has closed the form.
        notify->gerenciarNotificacoes(QStringLiteral("TALDA_VEN.ENTIDADE"), lista, true,
                                      frame::CurrentCompany().toInt(), 1);
        notify->showModal();
    } catch (...) {
        notify->release();
        throw;
    }
    notify->release();
}

// ------------------------------------------------------------------ console

void TF_Historico_Cliente::B_NovoClick() {
    // Without a current client there is nothing to show, so a closed or empty list makes the
    // button, the double click and the menu item do nothing.
    if (!Q_Cliente->active() || Q_Cliente->isEmpty())
        return;
    passaParaDetalhe();
    // The detail form gets the list's own data source instead of a copy, so it opens on the client
    // that is current in the grid.
    F_Historico_Cliente_Detalhe->setMainTable(DS_Cliente.get());
    F_Historico_Cliente_Detalhe->showModal();
}

}  // namespace settlement
