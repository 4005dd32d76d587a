/*
 * Builds and drives the credit console of one client, taken from the current row of the client
 * list. The constructor sets the query texts and builds the header, credit box and tabs; FormShow
 * then binds them to the list's data source and loads permissions, parameters, client, credit
 * figures and linked clients, in that order, because later steps read what earlier ones opened.
 * B_ExecutarClick checks the period, refills the shared client list and reloads the active tab,
 * while PageControl1Change loads a tab when it is chosen. The credit figures come from live
 * functions or from a replicated table, as vUtilizaLimiteCreditoRpl decides. Client edits stay
 * cached in Q_Cliente, and FormCloseQuery asks about them before the window closes.
 */
#include "settlement/U_Historico_Cliente_Detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QThread>

#include "core/Error.h"
#include "db/Field.h"
#include "db/StoredProc.h"
#include "frame/NumEdit.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe_Interno.h"
#include "ui/Application.h"
#include "ui/Clock.h"

namespace settlement {

using historico_interno::formataHistAbas;
using historico_interno::pintaHist;

// Points to the console built last. The constructor sets it and the destructor clears it, so it is
// null while no console exists.
TF_Historico_Cliente_Detalhe* F_Historico_Cliente_Detalhe = nullptr;

// The pause after a failed refresh try, kept as a replaceable function so that the wait can be
// exchanged without touching the retry loop. The default blocks the calling thread for the given
// milliseconds, so the window does not react meanwhile.
std::function<void(int ms)> TF_Historico_Cliente_Detalhe::Espera = [](int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
};

namespace {

// Reads the rights of the database session's own user, not of a user passed in. NVL turns an unset
// right into 0, and the callers grant a right only on the value 1.
const char* const kPermissaoHist =
    R"(SELECT /*PRG# 4436*/ NVL(F.AJUSTAR_LIMITE_CLIENTE, 0) AJUSTAR_LIMITE_CLIENTE,
       NVL(F.PERMITE_BLOQ_MANUAL_CLIENTE, 0) PERMITE_BLOQ_MANUAL_CLIENTE,
       NVL(F.PERM_AJUSTAR_LIMITE_CONGELADO, 0) PERM_AJUSTAR_LIMITE_CONGELADO
  FROM TALDA_RH.FUNCIONARIO F
 WHERE F.USERNAME = SESSION_USER)";

// Keep :codigo_empresa the first parameter of this text: FormShow sets it by position 0, not by
// name. The first four columns have no NVL and can come back null.
const char* const kParametrosVendasHist =
    R"(SELECT /*PRG# 4436*/ P.LIMITE_ATRASO_BLOQUEIO, P.DESBLOQUEIO_REDE, P.VALIDAR_EXISTENCIA_TITULOS_VEN,
       P.ATIVA_POLITICA_PONTUALIDADE, NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,
       NVL(P.APROVAR_DESBLOQ_INADIMPLENTE, 0) APROVAR_DESBLOQ_INADIMPLENTE,
       NVL(P.APROVAR_DESBLOQUEIO_INATIVOS, 0) APROVAR_DESBLOQUEIO_INATIVOS,
       NVL(P.PROCESSA_MAIOR_EXPOSICAO, 0) PROCESSA_MAIOR_EXPOSICAO
  FROM TALDA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :codigo_empresa)";

// As with the sales parameters, FormShow fills the company by position 0. The four period columns
// feed periodoInicial, where a null one means that the next rule applies.
const char* const kParametrosHist =
    R"(SELECT /*PRG# 4436*/ P.UTILIZA_CISP, P.SOLICITA_MOTIVO_ALT_LIMITE_CRE, P.PRAZO_AVALIACAO_CREDITO,
       P.DATA_INICIO_HISTORICO_CLIENTE, P.DIA_INICIO_HISTORICO_CLIENTE,
       P.DATA_FIM_HISTORICO_CLIENTE, P.DIA_FIM_HISTORICO_CLIENTE
  FROM TALDA_FIN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The two sums count requests still in situation 'P' and give 0 when there are none. Origin 'FC'
// is matched by the client's own code, origin 'DM' by the code of the matrix, or the client's own
// code when it has no matrix: pending 'FC' requests of 1000 and 500 give a VALOR_SOLICITADO of
// 1500. The left join keeps a client that has no situation. valoresCliente skips columns by the
// prefix VALOR_SOLICITADO, so keep that prefix on the request sums.
const char* const kClienteHist =
    R"(SELECT /*PRG# 4436*/ C.CODIGO_CLIENTE, C.PERCENTUAL_MORA_DIARIA, C.LIMITE_CREDITO, C.LIMITE_PEDIDO,
       S.CODIGO_SITUACAO, S.DESCRICAO DESCRICAO_SITUACAO, C.SEQUENCIAL_SITUACAO_CLIENTE,
       C.UTILIZA_MORA_DIARIA, C.QUANTIDADE_DIAS_BLOQUEIO, C.BLOQUEIO_AUTOMATICO, C.BLOQUEIO_LIMITE,
       C.PARTICIPA_CREDITO, C.GRAU_RECEBIMENTO, C.CGC_MATRIZ, C.TIPO_LIMITE_PEDIDO,
       C.USUARIO_ALT_LIMITE_CREDITO, C.MOTIVO_ALT_LIMITE_CREDITO, C.PRAZO_AVALIACAO_DIAS,
       C.ISENTA_POLITICA_PONTUALIDADE, C.IGNORAR_LIMITE_CREDITO_MATRIZ,
       C.CODIGO_CLIENTE_MATRIZ, C.LIMITE_CREDITO_MATRIZ,
       CASE WHEN C.TIPO_LIMITE_PEDIDO = 'P' THEN 'Pedido' ELSE 'Dia' END DEC_TIPO_LIMITE_PEDIDO,
       PKG_HISTORICO_PONTUAL_CLIENTE.SITUACAO_PONTUALIDADE(C.CODIGO_CLIENTE) SITUACAO_PONTUALIDADE,
       NVL((SELECT SUM(L.VALOR_SOLICITADO) FROM TALDA_FIN.LIMITE_SOLICITACAO L
             WHERE L.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND L.ORIGEM = 'FC' AND L.SITUACAO = 'P'), 0) VALOR_SOLICITADO,
       NVL((SELECT SUM(L.VALOR_SOLICITADO) FROM TALDA_FIN.LIMITE_SOLICITACAO L
             WHERE L.CODIGO_CLIENTE = NVL(C.CODIGO_CLIENTE_MATRIZ, C.CODIGO_CLIENTE)
               AND L.ORIGEM = 'DM' AND L.SITUACAO = 'P'), 0) VALOR_SOLICITADO_DM
  FROM TALDA_FIN.V_CLIENTE C
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
 WHERE C.CODIGO_CLIENTE = :CLIENTE)";

// The credit box: the client's columns and the figures of one of two sources.
const char* const kCreditoCabeca =
    R"(SELECT /*PRG# 4436*/ UPPER(REPLACE(REPLACE(REPLACE(TRIM(C.INSCRICAO_ESTADUAL), '.', ''), '-', ''), '/', '')) INSCRICAO_ESTADUAL,
       C.UF, C.TIPO_PESSOA, S.DESCRICAO DESCRICAO_SITUACAO, C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE,
       NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,
       NVL((SELECT M.LIMITE_PEDIDO FROM TALDA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ
             ORDER BY M.CODIGO_CLIENTE LIMIT 1), 0) VALOR_LIMITE_PEDIDO_REDE,
)";

// Second half of the credit statement: it continues right after the last comma of kCreditoCabeca.
// The lateral subquery works out each function once and the columns reuse the results: credit
// 1000, debt 300 and pending orders 200 give a total debt of 500 and 500 available. The aliases
// must match those of kCreditoReplicado, because the same controls show both sources.
// SITUACAO_ATUALIZACAO is fixed at 1, so the observation is never painted as failed here.
const char* const kCreditoVivo =
    R"(       X.CREDITO VALOR_CREDITO_TOTAL, X.DEBITO VALOR_DEBITO_FINANCEIRO,
       X.PEDIDOS VALOR_DEBITO_PEDIDOS_PENDENTES, X.DEBITO + X.PEDIDOS VALOR_DEBITO_TOTAL,
       X.CREDITO - X.DEBITO - X.PEDIDOS VALOR_DISPONIVEL,
       CAST(' ' AS varchar) OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO
  FROM TALDA_FIN.CLIENTE C
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
 CROSS JOIN LATERAL (SELECT NVL(PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) CREDITO,
                            NVL(PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) DEBITO,
                            NVL(PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0) PEDIDOS) X
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// The replicated counterpart of kCreditoVivo, with the same column names. The left lateral join
// takes at most one replica row and still returns the client when there is none; the amounts are
// then 0, while the observation and its situation stay null.
const char* const kCreditoReplicado =
    R"(       NVL(R.VALOR_CREDITO_TOTAL, 0) VALOR_CREDITO_TOTAL,
       NVL(R.VALOR_DEBITO_FINANCEIRO, 0) VALOR_DEBITO_FINANCEIRO,
       NVL(R.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,
       NVL(R.VALOR_DEBITO_TOTAL, 0) VALOR_DEBITO_TOTAL, NVL(R.VALOR_DISPONIVEL, 0) VALOR_DISPONIVEL,
       R.OBSERVACAO_ATUALIZACAO, R.SITUACAO_ATUALIZACAO
  FROM TALDA_FIN.CLIENTE C
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
  LEFT JOIN LATERAL (SELECT H.* FROM TALDA_VEN.HISTORICO_LIMITE_CREDITO_RPL H
                      WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                        AND H.DATA_ATUALIZACAO <= (SELECT MAX(U.DATA_ATUALIZACAO)
                                                     FROM TALDA_VEN.HISTORICO_LIMITE_CREDITO_RPL U
                                                    WHERE U.CODIGO_CLIENTE = C.CODIGO_CLIENTE)
                      ORDER BY H.ID_HISTORICO_LIMITE_CREDITO DESC LIMIT 1) R ON TRUE
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// Gathers the client's network from both directions: those with its CGC, those that name it as
// matrix, its own matrix, and the others under that matrix. UNION rather than UNION ALL drops the
// repeats, so a client found by two branches enters the list once.
const char* const kMatrizFilialHist =
    R"(SELECT /*PRG# 4436*/ CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC = :CGC
UNION SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC_MATRIZ = :CGC
UNION SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC = :CGC_MATRIZ
UNION SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC_MATRIZ = :CGC_MATRIZ)";

// The whole final day counts.
const char* const kHistoricoAlteracaoHist =
    R"(SELECT /*PRG# 4436*/ H.DATA, H.USUARIO, H.HISTORICO, H.MOTIVO_ALT_LIMITE_CREDITO, H.PRAZO_AVALIACAO_DIAS
  FROM TALDA_FIN.HISTORICO_LIMITE_CREDITO H
 WHERE H.CODIGO_CLIENTE = :COD_CLIENTE
   AND H.DATA >= CAST(:DATA_INICIAL AS timestamp)
   AND H.DATA < CAST(:DATA_FINAL AS timestamp) + INTERVAL '1 day'
 ORDER BY H.DATA DESC, H.ID_HISTORICO_LIMITE_CREDITO DESC)";

// Only situation 'C' gives LIMITE_CONGELADO 1; another value or null gives 0. The descending id
// settles the order of entries with the same date, so the newest stays on top.
const char* const kHistoricoPontualidadeHist =
    R"(SELECT /*PRG# 4436*/ H.DATA, H.USUARIO, H.ID_PARAMETROS_PONTUALIDADE,
       CASE WHEN H.SITUACAO = 'C' THEN 1 ELSE 0 END LIMITE_CONGELADO, S.DESCRICAO
  FROM TALDA_FIN.HISTORICO_PONTUALIDADE_CLIENTE H
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = H.SEQUENCIAL_SITUACAO_CLIENTE
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY H.DATA DESC, H.ID_HISTORICO_PONTUALIDADE DESC)";

// Shared by the money columns of Q_Credito_Cliente, which are formatted again at each open.
const QString kFormatoCredito = QStringLiteral("#,###,###,##0.00");

// A page taller than the window leaves the rest of the console its room:
// its content scrolls inside the page instead.
void rolagemPaginaHist(plat::TabSheet* pagina) {
    // Only a page laid out in a box can be moved this way; a page with a grid layout or with none
    // is left as it is. Call it after the page has been filled, since it moves what the layout
    // holds at that moment.
    auto* antigo = qobject_cast<QBoxLayout*>(pagina->layout());
    if (!antigo)
        return;
    // Made without a parent because the page still owns its old layout, and a widget accepts only
    // one. Margins and spacing are copied so that the page looks the same inside the scroll area.
    auto* novo = new QBoxLayout(antigo->direction());
    novo->setContentsMargins(antigo->contentsMargins());
    novo->setSpacing(antigo->spacing());
    // Taking item 0 shifts the rest down, so the old layout is read at 0 each time while i counts
    // places in the new one. With stretches 0 and 1, the first pass copies 0 to place 0 and the
    // second finds the 1 at index 0 and copies it to place 1.
    for (int i = 0; antigo->count() > 0; ++i) {
        // Read before takeAt, because the stretch belongs to the item's place and goes away with
        // it.
        const int esticar = antigo->stretch(0);
        novo->addItem(antigo->takeAt(0));
        novo->setStretch(i, esticar);
    }
    // The old layout must be gone before the page gets another one, as Qt refuses a second layout
    // on a widget. It is empty by now, so no control is lost with it.
    delete antigo;
    auto* conteudo = new QWidget;
    conteudo->setObjectName(pagina->objectName() + QStringLiteral("Conteudo"));
    conteudo->setLayout(novo);  // the page's controls move along
    auto* area = new QScrollArea(pagina);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the page; scroll bars come up only when the page is smaller than
    // the content's minimum size.
    area->setWidgetResizable(true);
    area->setWidget(conteudo);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area);
}

}  // namespace

// Sets up the queries first and the controls after them, then hooks the page change. No query is
// opened here: the data comes with FormShow, which runs for each client shown.
TF_Historico_Cliente_Detalhe::TF_Historico_Cliente_Detalhe(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Historico_Cliente_Detalhe"));
    setCaption(QStringLiteral("Histórico"));
    F_Historico_Cliente_Detalhe = this;
    Q_Permissao.setName(QStringLiteral("Q_Permissao"));
    Q_Permissao.sql().setText(QString::fromUtf8(kPermissaoHist));
    Q_ParametrosVendas.setName(QStringLiteral("Q_ParametrosVendas"));
    Q_ParametrosVendas.sql().setText(QString::fromUtf8(kParametrosVendasHist));
    Q_Parametros.setName(QStringLiteral("Q_Parametros"));
    Q_Parametros.sql().setText(QString::fromUtf8(kParametrosHist));
    Q_Cliente.setName(QStringLiteral("Q_Cliente"));
    Q_Cliente.sql().setText(QString::fromUtf8(kClienteHist));
    // Runs after each open, so the formats are put back whenever abreCliente reopens the query for
    // another client.
    Q_Cliente.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(d,
                        {"LIMITE_CREDITO", "LIMITE_PEDIDO", "PERCENTUAL_MORA_DIARIA",
                         "GRAU_RECEBIMENTO", "VALOR_SOLICITADO"},
                        QStringLiteral("##,###,##0.00"));
    };
    // Gets no text here, unlike its neighbours: Carrega_Credito_Cliente writes it at each load
    // from the common head and one of the two sources.
    Q_Credito_Cliente.setName(QStringLiteral("Q_Credito_Cliente"));
    Q_Credito_Cliente.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(d,
                        {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_CREDITO_TOTAL",
                         "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PEDIDOS_PENDENTES",
                         "VALOR_DEBITO_TOTAL", "VALOR_DISPONIVEL"},
                        kFormatoCredito);
    };
    qryMatrizFilial.setName(QStringLiteral("qryMatrizFilial"));
    qryMatrizFilial.sql().setText(QString::fromUtf8(kMatrizFilialHist));
    // Edits stay in the dataset until they are applied through UPD_Cliente. That is why dropping
    // them takes both cancel and cancelUpdates, as in FormCloseQuery.
    Q_Cliente.setCachedUpdates(true);
    // The modify statement is made at each write, from what changed (gravaCliente).
    UPD_Cliente.insertSql().setText(QStringLiteral("-- never inserted here"));
    // Only changes to an existing client are written from here, so the insert and delete texts
    // hold nothing but a comment.
    UPD_Cliente.deleteSql().setText(QStringLiteral("-- never deleted here"));
    Q_Cliente.setUpdateObject(&UPD_Cliente);
    Q_Cliente.beforePost = [this](plat::DataSet&) { Q_ClienteBeforePost(); };
    Q_Historico_Alteracao.setName(QStringLiteral("Q_Historico_Alteracao"));
    Q_Historico_Alteracao.sql().setText(QString::fromUtf8(kHistoricoAlteracaoHist));
    Q_HistoricoPontualidade.setName(QStringLiteral("Q_HistoricoPontualidade"));
    Q_HistoricoPontualidade.sql().setText(QString::fromUtf8(kHistoricoPontualidadeHist));

    // The inherited insert and save have no place here.
    for (plat::SpeedButton* b : {B_Novo, B_Grava}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    for (plat::MenuItem* m : {Novo1, Grava1}) {
        m->setVisible(false);
        m->setEnabled(false);
        // The shortcut is removed besides hiding the item, so that the keyboard does not lead to
        // the inherited insert and save either.
        m->setShortCut(QString());
    }
    bt_Grafico = ToolBar1->insertButton(QStringLiteral("bt_Grafico"), QStringLiteral("G&ráfico"),
                                        QStringLiteral("Gráfico"), B_Sair);
    b_detalhe = ToolBar1->insertButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                       QStringLiteral("Exibe detalhes"), B_Sair);
    SpeedButton1 =
        ToolBar1->insertButton(QStringLiteral("SpeedButton1"), QStringLiteral("Detalhe &Cliente"),
                               QStringLiteral("Cadastro do cliente"), B_Sair);
    b_analise =
        ToolBar1->insertButton(QStringLiteral("b_analise"), QStringLiteral("A&nálise de Crédito"),
                               QStringLiteral("Análise de crédito"), B_Sair);
    B_Detalhes_Itens_Notas = ToolBar1->insertButton(QStringLiteral("B_Detalhes_Itens_Notas"),
                                                    QStringLiteral("&Itens da Nota"),
                                                    QStringLiteral("Itens da nota"), B_Sair);
    B_Detalhes_Itens_Notas->setVisible(false);
    // Stays off until PageControl1Change finds the billing or the products tab active.
    bt_Grafico->setEnabled(false);
    b_detalhe->onClick = [this](QWidget&) { b_detalheClick(); };
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    b_analise->onClick = [this](QWidget&) { b_analiseClick(); };

    // The order of these calls matters. The first three add their parts to the body layout in
    // turn: header and period, credit box, then tabs. montaAbas also creates the pages, so
    // anything that uses a page pointer has to come after it.
    montaCabecalho();
    montaCredito();
    montaAbas();
    montaCadastro();
    montaHistoricoAlteracao();
    montaBloqueio();
    montaOcorrencias();
    montaCisp();
    montaSerasa();
    // Hooked only after the pages exist, so that adding them cannot run PageControl1Change on
    // controls that are not built yet.
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };
    // The wrapped pages give their controls a new parent. Do not add tsEndereco here: setMainTable
    // finds the address texts by that page being their direct parent and would no longer bind
    // them.
    for (plat::TabSheet* t : {tsCreditoBloqueio, tsEstatisticas})
        rolagemPaginaHist(t);
    resize(1000, 680);
}

TF_Historico_Cliente_Detalhe::~TF_Historico_Cliente_Detalhe() {
    // The pointer is cleared only while it still names this console. If a second console was built
    // after this one, the pointer belongs to the second and must survive the end of the first.
    if (F_Historico_Cliente_Detalhe == this)
        F_Historico_Cliente_Detalhe = nullptr;
}

// Builds the client header and the period line. The header texts are not bound to data here; they
// carry their column in the object name, and setMainTable binds them when the list's source is
// known.
void TF_Historico_Cliente_Detalhe::montaCabecalho() {
    cabecalho_ = new QWidget(body());
    auto* g = new QGridLayout(cabecalho_);
    g->setContentsMargins(0, 0, 0, 0);
    lbCNPJ = new plat::Label(QStringLiteral("lbCNPJ"), QStringLiteral("CNPJ"), cabecalho_);
    // A null label marks two special cases. CGC uses lbCNPJ, whose caption FormShow switches
    // between CPF and CNPJ, and DESCRICAO_REGIAO has no label because it follows the region code
    // directly.
    const std::pair<const char*, const char*> rotulos[] = {
        {"Cliente", "CODIGO_CLIENTE"},
        {"Razão Social", "RAZAO_SOCIAL"},
        {"Nome Fantasia", "NOME_FANTASIA"},
        {nullptr, "CGC"},
        {"Insc. Estadual", "INSCRICAO_ESTADUAL"},
        {"Região Venda", "SEQUENCIAL_REGIAO_VENDA"},
        {nullptr, "DESCRICAO_REGIAO"}};
    int col = 0;
    int linha = 0;
    for (const auto& [rotulo, campo] : rotulos) {
        if (rotulo)
            g->addWidget(new plat::Label(QStringLiteral("lb") + QString::fromLatin1(campo),
                                         QString::fromUtf8(rotulo), cabecalho_),
                         linha, col++);
        else if (QLatin1String(campo) == QLatin1String("CGC"))
            g->addWidget(lbCNPJ, linha, col++);
        // The name is part of the binding: setMainTable cuts the two letters "tx" and takes the
        // rest as the column, so "txCGC" shows CGC. Renaming a text binds it to another column.
        auto* t = new plat::DBText(QStringLiteral("tx") + QString::fromLatin1(campo), cabecalho_);
        g->addWidget(t, linha, col++);
        // Wraps after four label and value pairs. The first four entries fill columns 0 to 7 of
        // row 0; the other three take columns 0 to 4 of row 1, which leaves the person type at row
        // 1, column 5.
        if (col >= 8) {
            col = 0;
            ++linha;
        }
    }
    rgTipoPessoa = new plat::DBRadioGroup(QStringLiteral("rgTipoPessoa"), QString(), cabecalho_);
    rgTipoPessoa->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")}, 2);
    // The stored codes, in the same order as the captions above. The group is disabled because it
    // only displays the list's value.
    rgTipoPessoa->values = {QStringLiteral("F"), QStringLiteral("J")};
    rgTipoPessoa->setEnabled(false);
    g->addWidget(rgTipoPessoa, linha, col, 1, 2);
    bodyLayout()->addWidget(cabecalho_);

    auto* periodo = new QWidget(body());
    auto* h = new QHBoxLayout(periodo);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new plat::Label(QStringLiteral("lbPeriodo"), QStringLiteral("Período"), periodo));
    dtInicial = new plat::DateEdit(QStringLiteral("dtInicial"), periodo);
    h->addWidget(dtInicial);
    h->addWidget(new plat::Label(QStringLiteral("lbAte"), QStringLiteral("até"), periodo));
    dtFinal = new plat::DateEdit(QStringLiteral("dtFinal"), periodo);
    h->addWidget(dtFinal);
    B_Executar =
        new plat::SpeedButton(QStringLiteral("B_Executar"), QStringLiteral("Filtrar"), periodo);
    h->addWidget(B_Executar);
    ckbxConsiderarRede = new plat::CheckBox(QStringLiteral("ckbxConsiderarRede"),
                                            QStringLiteral("Considerar Rede"), periodo);
    h->addWidget(ckbxConsiderarRede);
    h->addStretch(1);
    B_Executar->onClick = [this](QWidget&) { B_ExecutarClick(); };
    // Releasing the mouse on the box (its click) filters at once.
    ckbxConsiderarRede->onClick = [this](QWidget&) { ckbxConsiderarRedeMouseUp(); };
    bodyLayout()->addWidget(periodo);
}

// Builds the client and network columns of the credit box. Apart from the order limit, both
// columns are bound to the same fields, since the source returns one set of figures;
// Ajusta_Limite_Matriz decides under which heading they show.
void TF_Historico_Cliente_Detalhe::montaCredito() {
    gbCredito = new plat::GroupBox(QStringLiteral("gbCredito"),
                                   QStringLiteral("Situação do Cliente"), body());
    auto* g = new QGridLayout(gbCredito);
    lbCabecalhoCliente =
        new plat::Label(QStringLiteral("lbCabecalhoCliente"), QStringLiteral("Cliente"), gbCredito);
    lbCabecalhoRede =
        new plat::Label(QStringLiteral("lbCabecalhoRede"), QStringLiteral("Rede"), gbCredito);
    g->addWidget(lbCabecalhoCliente, 0, 1);
    g->addWidget(lbCabecalhoRede, 0, 2);
    auto texto = [this](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), gbCredito);
        t->setDataField(&DS_Credito_Cliente, QString::fromLatin1(campo));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return t;
    };
    txCreditoCliente = texto("txCreditoCliente", "VALOR_CREDITO_TOTAL");
    txDebitoCliente = texto("txDebitoCliente", "VALOR_DEBITO_FINANCEIRO");
    txDisponivelCliente = texto("txDisponivelCliente", "VALOR_DISPONIVEL");
    txLimitePedidoCliente = texto("txLimitePedidoCliente", "VALOR_LIMITE_PEDIDO");
    txPedidosCliente = texto("txPedidosCliente", "VALOR_DEBITO_PEDIDOS_PENDENTES");
    txCreditoRede = texto("txCreditoRede", "VALOR_CREDITO_TOTAL");
    txDisponivelRede = texto("txDisponivelRede", "VALOR_DISPONIVEL");
    txLimitePedidoRede = texto("txLimitePedidoRede", "VALOR_LIMITE_PEDIDO_REDE");
    txPedidosRede = texto("txPedidosRede", "VALOR_DEBITO_PEDIDOS_PENDENTES");
    lbLimitePedido = new plat::Label(QStringLiteral("lbLimitePedido"),
                                     QStringLiteral("Limite p/ Pedido"), gbCredito);
    // A null label stands for lbLimitePedido, which is kept apart because FormShow changes its
    // caption. The null network text leaves that cell empty: the debt is shown for the client
    // only.
    const std::tuple<const char*, plat::DBText*, plat::DBText*> linhas[] = {
        {"Limite Crédito", txCreditoCliente, txCreditoRede},
        {"Débito", txDebitoCliente, nullptr},
        {"Disponível p/ Compra", txDisponivelCliente, txDisponivelRede},
        {nullptr, txLimitePedidoCliente, txLimitePedidoRede},
        {"Pedidos à Faturar", txPedidosCliente, txPedidosRede}};
    // Row 0 holds the headings. The five lines take rows 1 to 5 and leave the counter at 6, so the
    // check box goes to row 6 and the observation panel to row 7.
    int linha = 1;
    for (const auto& [rotulo, cliente, rede] : linhas) {
        if (rotulo)
            g->addWidget(new plat::Label(QStringLiteral("lbCredito%1").arg(linha),
                                         QString::fromUtf8(rotulo), gbCredito),
                         linha, 0);
        else
            g->addWidget(lbLimitePedido, linha, 0);
        g->addWidget(cliente, linha, 1);
        if (rede)
            g->addWidget(rede, linha, 2);
        ++linha;
    }
    ckIgnorarLimiteMatriz =
        new plat::DBCheckBox(QStringLiteral("ckIgnorarLimiteMatriz"),
                             QStringLiteral("Ignorar Limite de Crédito da Matriz"), gbCredito);
    ckIgnorarLimiteMatriz->valueChecked = QStringLiteral("1");
    ckIgnorarLimiteMatriz->valueUnchecked = QStringLiteral("0");
    ckIgnorarLimiteMatriz->setDataField(&DS_Q_Cliente,
                                        QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"));
    ckIgnorarLimiteMatriz->setEnabled(false);
    g->addWidget(ckIgnorarLimiteMatriz, linha++, 0, 1, 4);
    pnlObservacao = new plat::Panel(QStringLiteral("pnlObservacao"), gbCredito);
    auto* h = new QHBoxLayout(pnlObservacao);
    h->setContentsMargins(0, 0, 0, 0);
    mmObservacaoAtualizacao =
        new plat::DBMemo(QStringLiteral("mmObservacaoAtualizacao"), pnlObservacao);
    mmObservacaoAtualizacao->setDataField(&DS_Credito_Cliente,
                                          QStringLiteral("OBSERVACAO_ATUALIZACAO"));
    mmObservacaoAtualizacao->setReadOnly(true);
    h->addWidget(mmObservacaoAtualizacao, 1);
    btnAtualizaLimiteCredito =
        new plat::Button(QStringLiteral("btnAtualizaLimiteCredito"),
                         QStringLiteral("Atualizar Situação do Cliente"), pnlObservacao);
    btnAtualizaLimiteCredito->onClick = [this](QWidget&) { btnAtualizaLimiteCreditoClick(); };
    h->addWidget(btnAtualizaLimiteCredito);
    g->addWidget(pnlObservacao, linha++, 0, 1, 4);
    // Two lines of the observation show; the box takes the height its rows
    // need, and the figures keep a width for the largest amount.
    const QFontMetrics fm(mmObservacaoAtualizacao->font());
    mmObservacaoAtualizacao->setFixedHeight(2 * fm.lineSpacing() + 12);
    const int larguraValor = fm.horizontalAdvance(QStringLiteral("-9.999.999.999,99")) + 8;
    g->setColumnMinimumWidth(1, larguraValor);
    g->setColumnMinimumWidth(2, larguraValor);
    g->setColumnStretch(3, 1);
    gbCredito->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Carrega_Credito_Cliente shows the panel only when the replicated source is in use, as the
    // observation and the refresh button have a meaning only there.
    pnlObservacao->setVisible(false);
    bodyLayout()->addWidget(gbCredito);
    txDescricaoSituacao = new plat::DBText(QStringLiteral("txDescricaoSituacao"), body());
    txDescricaoSituacao->setDataField(&DS_Credito_Cliente, QStringLiteral("DESCRICAO_SITUACAO"));
    bodyLayout()->addWidget(txDescricaoSituacao);
    // A replicated observation in red tells that the last refresh failed.
    Q_Credito_Cliente.afterScroll = [this](plat::DataSet& d) {
        const plat::Field* s = d.findField(QStringLiteral("SITUACAO_ATUALIZACAO"));
        // Only a stored 0 counts as failed. A client without a replica row has null here and the
        // live source gives 1; both keep the text black.
        const bool falhou = s && !s->isNull() && s->asFloat() == 0;
        QPalette p = mmObservacaoAtualizacao->palette();
        p.setColor(QPalette::Text, falhou ? Qt::red : Qt::black);
        mmObservacaoAtualizacao->setPalette(p);
    };
}

// Creates the tabs in the order they appear, fills the address page and puts a plain grid on the
// pages that are not laid out elsewhere.
void TF_Historico_Cliente_Detalhe::montaAbas() {
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    auto aba = [this](const char* nome, const char* titulo) {
        return PageControl1->addPage(QString::fromLatin1(nome), QString::fromUtf8(titulo));
    };
    tsEndereco = aba("tsEndereco", "Endereço");
    tsRede = aba("tsRede", "Rede");
    tsAgentes = aba("tsAgentes", "Agentes de Vendas");
    tsFaturamento = aba("tsFaturamento", "Faturamento");
    tsProdutos = aba("tsProdutos", "Produtos");
    tsOcorrencias = aba("tsOcorrencias", "Ocorrências");
    tsTitulos = aba("tsTitulos", "Títulos");
    tsEstatisticas = aba("tsEstatisticas", "Estatísticas");
    tsCreditoBloqueio = aba("tsCreditoBloqueio", "Crédito/Bloqueio");
    tsHistoricoAlteracao = aba("tsHistoricoAlteracao", "Histório Alteração Crédito");
    tsBloqueiosEntidades = aba("tsBloqueiosEntidades", "Bloqueios Entidades");
    tsSocios = aba("tsSocios", "Sócios");
    tsCISP = aba("tsCISP", "CISP Alerta");
    tsSerasa = aba("tsSerasa", "Gerenciamento Carteira Serasa");

    auto* ge = new QGridLayout(tsEndereco);
    const std::pair<const char*, const char*> endereco[] = {{"Endereço", "ENDERECO"},
                                                            {"Bairro", "BAIRRO"},
                                                            {"Cidade", "CIDADE"},
                                                            {"UF", "UF"},
                                                            {"CEP", "CEP"},
                                                            {"Fone", "FONE"},
                                                            {"Fax", "FAX"},
                                                            {"E-mail", "E_MAIL"},
                                                            {"Caixa Postal", "CAIXA_POSTAL"}};
    // The address texts follow the same "tx" plus column naming as the header and are bound by
    // setMainTable too.
    int linha = 0;
    for (const auto& [rotulo, campo] : endereco) {
        ge->addWidget(new plat::Label(QStringLiteral("lbEnd") + QString::fromLatin1(campo),
                                      QString::fromUtf8(rotulo), tsEndereco),
                      linha, 0);
        ge->addWidget(
            new plat::DBText(QStringLiteral("tx") + QString::fromLatin1(campo), tsEndereco),
            linha++, 1);
    }
    // The counter now stands one past the last address line, so this empty row takes the spare
    // height and the lines stay together at the top.
    ge->setRowStretch(linha, 1);
    ge->setColumnStretch(1, 1);

    // The other tabs show their grids; what fills them comes with their screens.
    for (plat::TabSheet* t : PageControl1->pages()) {
        // A page can hold one layout only, so a page that is laid out by other code must be listed
        // here. The pages left over are occurrences, entity blocks, CISP and Serasa, whose grids
        // are named after the tab: "tsCISP" gives "grdCISP".
        if (t == tsEndereco || t == tsTitulos || t == tsCreditoBloqueio ||
            t == tsHistoricoAlteracao || t == tsRede || t == tsAgentes || t == tsFaturamento ||
            t == tsProdutos || t == tsEstatisticas || t == tsSocios)
            continue;
        auto* l = new QVBoxLayout(t);
        l->addWidget(new plat::DBGrid(QStringLiteral("grd") + t->objectName().mid(2), t));
    }
    montaAbasHistorico();
    bodyLayout()->addWidget(PageControl1, 1);
}

void TF_Historico_Cliente_Detalhe::setMainTable(plat::DataSource* source) {
    // Refreshed even when the source is the same, because the dataset behind it may have been
    // exchanged since the last show. The binding of the controls below is skipped in that case, as
    // they hang on the source.
    MainTable = source ? source->dataSet() : nullptr;
    if (source == fonte_)
        return;
    fonte_ = source;
    // The controls carry no meta-object of their own: find them by their C++ type.
    for (QObject* o : findChildren<QObject*>()) {
        auto* t = dynamic_cast<plat::DBText*>(o);
        // Limits the binding to the header and address texts. The texts of the credit box have
        // their own source and their names do not carry a column, so binding them here would break
        // them.
        if (!t || (t->parent() != cabecalho_ && t->parent() != tsEndereco))
            continue;
        t->setDataField(source, t->objectName().mid(2));
    }
    rgTipoPessoa->setDataField(source, QStringLiteral("TIPO_PESSOA"));
}

// Reads a column from the list's current row. With no table, a closed or empty one, or a column
// that the list's text does not return, it gives an empty value, so callers need no check of their
// own before converting it.
plat::Value TF_Historico_Cliente_Detalhe::campoLista(const char* campo) const {
    if (!MainTable || !MainTable->active() || MainTable->isEmpty())
        return {};
    const plat::Field* f = MainTable->findField(QLatin1String(campo));
    return f ? f->value() : plat::Value();
}

// Loads the console for the list's current client. The window lives as long as its list and is
// shown again for other clients, so whatever depends on the client must be reopened, closed or
// reset here. The order counts: permissions and parameters come before the client, and the client
// before the limits and captions read from it.
void TF_Historico_Cliente_Detalhe::FormShow() {
    PageControl1->setActivePage(tsEndereco);
    TF_DetailGrid2::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    if (F_Historico_Cliente)
        setMainTable(F_Historico_Cliente->DS_Cliente.get());
    DataConsole = frame::ServerNow().date();
    // Closed and opened again so that rights changed since the last show take effect. abreCliente
    // already needs them for the unfreeze button.
    Q_Permissao.close();
    Q_Permissao.open();
    for (plat::Query* q : {&Q_ParametrosVendas, &Q_Parametros}) {
        q->close();
        // Set by position because each of the two texts has exactly one parameter, the company.
        q->params()[0].setValue(v_DEFAULT_COMPANY);
        q->open();
    }
    // The replicated source is optional: a failed lookup or a null setting counts as 0, which
    // makes Carrega_Credito_Cliente use the live figures instead of stopping the window.
    try {
        const plat::Value v = frame::LookupValue(
            QStringLiteral("TALDA_VEN.PARAMETROS"), QStringLiteral("utiliza_limite_credito_rpl"),
            QStringLiteral("codigo_empresa"), QString(), v_DEFAULT_COMPANY);
        vUtilizaLimiteCreditoRpl = v.isNull() ? 0 : int(v.toDouble());
    } catch (const std::exception&) {
        vUtilizaLimiteCreditoRpl = 0;
    }
    // These steps depend on each other. Ajusta_Limite_Matriz reads the ignore flag from the
    // Q_Cliente opened here, and the credit load needs the source chosen just above.
    abreCliente();
    Ajusta_Limite_Matriz();
    Carrega_Credito_Cliente();
    abreMatrizFilial();
    if (qryMatrizFilial.isEmpty()) {
        ckbxConsiderarRede->setVisible(false);
        // Unchecked as well as hidden: a mark left from the client shown before would otherwise
        // make the filter use an empty network with no box in sight to clear it.
        ckbxConsiderarRede->setChecked(false);
    } else {
        ckbxConsiderarRede->setVisible(true);
    }
    // Must come before the first B_ExecutarClick below, which refuses to run with a blank date.
    periodoInicial();
    lbCNPJ->setCaption(campoLista("TIPO_PESSOA").toString() == QLatin1String("F")
                           ? QStringLiteral("CPF")
                           : QStringLiteral("CNPJ"));
    // Drops the network rows of the client shown before; PageControl1Change calls abreRede when
    // that tab is chosen.
    Q_Rede.close();
    B_ExecutarClick();
    b_detalhe->setVisible(false);
    edAtrasoInicial->setVisible(false);
    edAtrasoFinal->setVisible(false);
    lbAtrasoAte->setVisible(false);
    // Reads "Limite p/ Pedido" when the client's limit type is 'P' and "Limite p/ Dia" for the
    // other types, and also when no client was found.
    lbLimitePedido->setCaption(
        QStringLiteral("Limite p/ ") +
        (Q_Cliente.isEmpty()
             ? QStringLiteral("Dia")
             : Q_Cliente.fieldByName(QStringLiteral("DEC_TIPO_LIMITE_PEDIDO")).asString()));
    tsBloqueiosEntidades->setTabVisible(v_utiliza_bloqueio_entidade == 1);
    b_altera->setEnabled(permissao("AJUSTAR_LIMITE_CLIENTE") == 1);
    b_gravar->setEnabled(false);
    DBComboLimitePor->setEnabled(false);
    const bool mora = !Q_Cliente.isEmpty() &&
                      Q_Cliente.fieldByName(QStringLiteral("UTILIZA_MORA_DIARIA")).asFloat() != 0;
    pintaHist(DBEdit2, mora);
    periodoHistoricoAlteracao();
    abreHistoricoAlteracao();
    // The punctuality history belongs to an optional policy. When it is off, the box is hidden and
    // the query closed, so that it does not keep another client's rows.
    const bool pontualidade = parametroVendas("ATIVA_POLITICA_PONTUALIDADE") == 1;
    gbHistoricoPontualidade->setVisible(pontualidade);
    if (pontualidade)
        abreHistoricoPontualidade();
    else
        Q_HistoricoPontualidade.close();
    visibilidadeMotivo();
    estadoNavegacao();
    Posiciona_Limite_Solicitado(campoLista("CODIGO_CLIENTE"));
    lbMaiorAcumulo->setCaption(parametroVendas("PROCESSA_MAIOR_EXPOSICAO") == 1
                                   ? QStringLiteral("Maior Exposição")
                                   : QStringLiteral("Maior Acúmulo"));
    mostraBloqueio();
    mostraBureau();
}

// Reopens the editable client record for the list's current row. It needs Q_Permissao open,
// because the unfreeze button asks for both a frozen client, situation 'C', and the right to
// adjust frozen limits; either one alone leaves it disabled.
void TF_Historico_Cliente_Detalhe::abreCliente() {
    Q_Cliente.close();
    Q_Cliente.paramByName(QStringLiteral("CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
    Q_Cliente.open();
    const bool congelado =
        !Q_Cliente.isEmpty() &&
        Q_Cliente.fieldByName(QStringLiteral("SITUACAO_PONTUALIDADE")).asString() ==
            QLatin1String("C");
    btnDescongelar->setEnabled(congelado && permissao("PERM_AJUSTAR_LIMITE_CONGELADO") == 1);
    Posiciona_Limite_Solicitado(campoLista("CODIGO_CLIENTE"));
}

// Looks up the network from the list's row, not from Q_Cliente. Each parameter is set once by name
// although the text uses it twice.
void TF_Historico_Cliente_Detalhe::abreMatrizFilial() {
    qryMatrizFilial.close();
    qryMatrizFilial.paramByName(QStringLiteral("CGC")).setAsString(campoLista("CGC").toString());
    qryMatrizFilial.paramByName(QStringLiteral("CGC_MATRIZ"))
        .setAsString(campoLista("CGC_MATRIZ").toString());
    qryMatrizFilial.open();
}

// Chooses the first period from the company parameters, separately for each end: a fixed date
// wins, then a number of days, then 180 days. Days count back for the start and forward for the
// end, so 30 and 10 without fixed dates give a period from 30 days ago to 10 days ahead. Without a
// parameter row both ends use 180.
void TF_Historico_Cliente_Detalhe::periodoInicial() {
    const QDate hoje = plat::Clock::now().date();
    auto valor = [this](const char* campo) -> plat::Value {
        if (Q_Parametros.isEmpty())
            return {};
        return Q_Parametros.fieldByName(QLatin1String(campo)).value();
    };
    const plat::Value dataIni = valor("DATA_INICIO_HISTORICO_CLIENTE");
    const plat::Value diaIni = valor("DIA_INICIO_HISTORICO_CLIENTE");
    const plat::Value dataFim = valor("DATA_FIM_HISTORICO_CLIENTE");
    const plat::Value diaFim = valor("DIA_FIM_HISTORICO_CLIENTE");
    dtInicial->setDate(!dataIni.isNull()  ? dataIni.toDateTime().date()
                       : !diaIni.isNull() ? hoje.addDays(-qint64(diaIni.toDouble()))
                                          : hoje.addDays(-180));
    dtFinal->setDate(!dataFim.isNull()  ? dataFim.toDateTime().date()
                     : !diaFim.isNull() ? hoje.addDays(qint64(diaFim.toDouble()))
                                        : hoje.addDays(180));
}

// Decides whether the figures show as the client's or as the network's. A client with a matrix
// uses the network column unless its ignore flag is 1; one without a matrix uses its own column
// whatever the flag says. Q_Cliente must already be open for the current client, since an empty
// query counts as not ignoring.
void TF_Historico_Cliente_Detalhe::Ajusta_Limite_Matriz() {
    const bool temMatriz = !campoLista("CGC_MATRIZ").toString().trimmed().isEmpty();
    const bool ignora =
        temMatriz && !Q_Cliente.isEmpty() &&
        Q_Cliente.fieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ")).asFloat() == 1;
    const bool rede = temMatriz && !ignora;
    for (QWidget* w : std::initializer_list<QWidget*>{txCreditoCliente, txDisponivelCliente,
                                                      txLimitePedidoCliente, txPedidosCliente})
        w->setVisible(!rede);
    for (QWidget* w : std::initializer_list<QWidget*>{
             lbCabecalhoRede, txCreditoRede, txDisponivelRede, txLimitePedidoRede, txPedidosRede})
        w->setVisible(rede);
    // The debt has no network counterpart, so it stays visible in both cases.
    txDebitoCliente->setVisible(true);
    ckIgnorarLimiteMatriz->setVisible(temMatriz);
}

// Fills the credit box from the live or the replicated source. The query is closed first, so an
// early return leaves the box empty instead of showing the previous client, and the text is
// replaced only while it is closed.
void TF_Historico_Cliente_Detalhe::Carrega_Credito_Cliente() {
    Q_Credito_Cliente.close();
    if (!MainTable || !MainTable->active() || MainTable->isEmpty())
        return;
    const plat::Value codigo = campoLista("CODIGO_CLIENTE");
    // Looks the code up in the client table itself: the list's text can be replaced by callers,
    // and a code that is not found there loads nothing.
    if (frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                           QStringLiteral("CODIGO_CLIENTE"), QString(), codigo)
            .isNull())
        return;
    const auto abreCaixa = [this, &codigo] {
        Q_Credito_Cliente.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(codigo);
        Q_Credito_Cliente.open();
    };
    // Any setting other than 1 means live figures, which need neither the refresh nor its
    // observation.
    if (vUtilizaLimiteCreditoRpl != 1) {
        pnlObservacao->setVisible(false);
        Q_Credito_Cliente.sql().setText(QString::fromUtf8(kCreditoCabeca) +
                                        QString::fromUtf8(kCreditoVivo));
        abreCaixa();
        return;
    }
    pnlObservacao->setVisible(true);
    Q_Credito_Cliente.sql().setText(QString::fromUtf8(kCreditoCabeca) +
                                    QString::fromUtf8(kCreditoReplicado));
    // Whatever happens to the refresh, the box shows what the source holds.
    std::exception_ptr erro;
    // The error is kept, the box is opened with what the replica has, and only then is the error
    // passed on. Failures of the procedure itself are absorbed by the retry loop, so what arrives
    // here comes from around it, such as a failed commit. A blank code skips the refresh.
    try {
        if (!codigo.toString().trimmed().isEmpty())
            atualizaCreditoReplicado(codigo);
    } catch (...) {
        erro = std::current_exception();
    }
    abreCaixa();
    if (erro)
        std::rethrow_exception(erro);
}

// Up to three tries of the refresh; each try's work is committed, whether
// it succeeded or not.
void TF_Historico_Cliente_Detalhe::atualizaCreditoReplicado(const plat::Value& codigo) {
    plat::Database& db = frame::db();
    plat::StoredProc proc;
    proc.setStoredProcName(QStringLiteral("TALDA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE"));
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // Starts a transaction only when none is running. The commit at the end of the try closes
        // whichever one is open, so work the caller had pending in it is committed too.
        if (!db.inTransaction())
            db.startTransaction();
        bool atualizou = false;
        try {
            proc.paramByName(QStringLiteral("P_CODIGO_CLIENTE")).setValue(codigo);
            // Set back to 0 before each call because the same procedure object is reused; a result
            // left from an earlier try must not be taken for this one's.
            proc.paramByName(QStringLiteral("P_ATUALIZOU")).setAsInteger(0);
            proc.paramByName(QStringLiteral("p_empresa_local")).setValue(frame::CurrentCompany());
            proc.execProc();
            const plat::Param& r = proc.paramByName(QStringLiteral("P_ATUALIZOU"));
            // Only a returned 1 ends the loop; null or another value leads to the next try at
            // once. An exception waits one second first, after the third try as well, so three
            // failing calls hold the window for about three seconds besides their own time.
            atualizou = !r.isNull() && r.asFloat() == 1;
        } catch (const std::exception&) {
            Espera(1000);
        }
        if (db.inTransaction())
            db.commit();
        if (atualizou)
            break;
    }
}

// Refills list 1 with the clients the filter covers: the whole network when the box is checked,
// otherwise just the current client. Clearing first keeps codes of an earlier client or filter out
// of it.
void TF_Historico_Cliente_Detalhe::preencheListaClientes() {
    frame::ClearInList(1);
    if (ckbxConsiderarRede->isChecked()) {
        // FormClose closes this query, so it is opened again when needed. Its column can be looked
        // up only while it is open.
        if (!qryMatrizFilial.active())
            abreMatrizFilial();
        const int c = qryMatrizFilial.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
        // Brings in the remaining rows before recordCount is used as the loop's bound; otherwise
        // clients not yet fetched could be left out of the list.
        qryMatrizFilial.fetchAll();
        for (int r = 0; r < qryMatrizFilial.recordCount(); ++r)
            frame::AddToInList(1, qryMatrizFilial.valueAt(r, c));
    } else {
        frame::AddToInList(1, campoLista("CODIGO_CLIENTE"));
    }
}

// Applies the period, the network choice and the overdue range. The checks stop with a message
// before any tab is closed, so a refused filter leaves the tabs as they were.
void TF_Historico_Cliente_Detalhe::B_ExecutarClick() {
    if (dtInicial->isBlank() || dtFinal->isBlank() || !dtInicial->date().isValid() ||
        !dtFinal->date().isValid()) {
        plat::messageDlg(QStringLiteral("Data não pode estar vazia!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return;
    }
    preencheListaClientes();
    // The range counts only while the overdue box is checked. Equal ends pass, so 5 to 5 is
    // accepted and 10 to 5 is refused.
    if (ckAtrasados->isChecked() && edAtrasoInicial->Value() > edAtrasoFinal->Value()) {
        plat::messageDlg(QStringLiteral("Dias atraso inicial não pode ser maior que o final"),
                         plat::MsgType::Error, plat::Btn::Ok);
        // FormShow hides these fields, and a hidden field cannot usefully take the focus.
        if (edAtrasoInicial->isVisible())
            edAtrasoInicial->setFocus();
        return;
    }
    filtraBureau();
    // The tabs are closed before the active one is opened by force, so that it reads again with
    // the new client list and period rather than keeping its old rows.
    fechaAbasHistorico();
    Abre_Aba_Ativa(true);
}

void TF_Historico_Cliente_Detalhe::ckbxConsiderarRedeMouseUp() {
    B_ExecutarClick();
}

// The filter passes true to force a reload; a plain change of tab passes false.
void TF_Historico_Cliente_Detalhe::Abre_Aba_Ativa(bool forcar) {
    abreAbaHistorico(forcar);
}

// Runs the common opening of the chosen tab first and then what single tabs need besides it: their
// own loads and the toolbar buttons that make sense there.
void TF_Historico_Cliente_Detalhe::PageControl1Change() {
    Abre_Aba_Ativa(false);
    plat::TabSheet* aba = PageControl1->activePage();
    bt_Grafico->setEnabled(aba == tsFaturamento || aba == tsProdutos);
    if (aba == tsRede)
        abreRede();
    // The details button serves the titles tab alone, which is why FormShow hides it when it
    // starts on the address.
    b_detalhe->setVisible(aba == tsTitulos);
    if (aba == tsCreditoBloqueio)
        visibilidadeMotivo();
    if (aba == tsCreditoBloqueio)
        abreBloqueio();
    if (aba == tsSerasa)
        tsGerenciamentoCarteiraShow();
    if (aba == tsHistoricoAlteracao) {
        periodoHistoricoAlteracao();
        // The reason and the review term are shown only when the company asks for a reason on
        // limit changes, which is the setting 1.
        const bool motivo = parametro("SOLICITA_MOTIVO_ALT_LIMITE_CRE") == 1;
        for (plat::GridColumn& c : grdHistoricoAlteracao->columns())
            if (c.fieldName == QLatin1String("MOTIVO_ALT_LIMITE_CREDITO") ||
                c.fieldName == QLatin1String("PRAZO_AVALIACAO_DIAS"))
                c.visible = motivo;
        // The flags were changed in place on the grid's own column list; handing the list back
        // makes the grid take them over.
        grdHistoricoAlteracao->setColumns(grdHistoricoAlteracao->columns());
        B_FiltroHistoricoClick();
    }
}

// Refreshes the credit box on request, going on only after a clear Yes. The button sits on the
// panel shown for the replicated source, where loading the box also runs the refresh procedure.
void TF_Historico_Cliente_Detalhe::btnAtualizaLimiteCreditoClick() {
    if (plat::messageDlg(QStringLiteral("Deseja sincronizar os dados do cliente (Informações de "
                                        "Crédito) de acordo com a Matriz?"),
                         plat::MsgType::Warning, plat::Btn::Yes | plat::Btn::No) != plat::mrYes)
        return;
    // Runs again before the load so that the visible column matches the ignore flag as Q_Cliente
    // holds it now.
    Ajusta_Limite_Matriz();
    Carrega_Credito_Cliente();
}

// Asks about unsaved client data before the window closes. When nothing is being edited, or the
// values equal those in valoresAoAlterar_, it leaves canClose as it was given and asks nothing.
void TF_Historico_Cliente_Detalhe::FormCloseQuery(bool& canClose) {
    if (!Q_Cliente.active() || !Q_Cliente.editing())
        return;
    // What is being typed counts as changed.
    ExecutaOnExit();
    // Compares contents rather than the edit state: a limit changed from 1000 to 2000 and back to
    // 1000 closes without a question.
    if (valoresCliente() == valoresAoAlterar_)
        return;
    switch (plat::messageDlg(siLang->str(QStringLiteral("IDS_1")), plat::MsgType::Confirmation,
                             plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            b_gravarClick();
            // A save that stopped short (the reason dialog cancelled) keeps the window.
            canClose = !Q_Cliente.editing();
            break;
        case plat::mrNo:
            // Both calls are needed: cancel drops the edit in progress, cancelUpdates the changes
            // already posted to the cache. The navigation state is then set to match a record that
            // is no longer edited.
            Q_Cliente.cancel();
            Q_Cliente.cancelUpdates();
            estadoNavegacao();
            break;
        default:
            // Cancel, or leaving the dialog without an answer, keeps the window open with the edit
            // untouched.
            canClose = false;
    }
}

// Takes the client's values as text, in column order, to be compared with valoresAoAlterar_. The
// prefix test leaves out both VALOR_SOLICITADO and VALOR_SOLICITADO_DM, so a pending request alone
// never counts as a change. Comparing two lists makes sense only if both come from the same
// columns.
QStringList TF_Historico_Cliente_Detalhe::valoresCliente() {
    QStringList out;
    for (int i = 0; i < Q_Cliente.fieldCount(); ++i) {
        const plat::Field& f = Q_Cliente.field(i);
        // The pending requests are read from their own table, not set here.
        if (!f.fieldName().startsWith(QLatin1String("VALOR_SOLICITADO"), Qt::CaseInsensitive))
            out << f.value().toString();
    }
    return out;
}

void TF_Historico_Cliente_Detalhe::FormClose(plat::CloseAction& action) {
    (void)action;
    // The close action stays as the caller set it. The network query is released here and opened
    // again by the next FormShow.
    qryMatrizFilial.close();
    limpaSerasaDetalhe();
}

}  // namespace settlement
