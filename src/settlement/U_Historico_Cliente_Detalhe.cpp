#include "settlement/U_Historico_Cliente_Detalhe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QThread>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/StoredProc.h"
#include "frame/NumEdit.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "registry/U_Entidade2.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "settlement/ControlesCredito.h"
#include "settlement/HistoricoClienteAbasSql.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Consulta_Titulo_Receber_Comentarios_Historico.h"
#include "settlement/U_Grafico_Pedido.h"
#include "settlement/U_Grafico_Produto.h"
#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe_Bloqueio_Entidade.h"
#include "settlement/U_Historico_Cliente_Detalhe_Desbloqueio_Manual.h"
#include "settlement/U_Historico_Cliente_Detalhe_Motivo.h"
#include "settlement/U_Historico_Cliente_Detalhe_Notas.h"
#include "settlement/U_Historico_Cliente_Detalhe_Ocorrencia.h"
#include "settlement/U_Motivo_Bloqueio_Cliente.h"
#include "settlement/U_Relatorio_Analise_Credito_Orpel.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace settlement {

TF_Historico_Cliente_Detalhe* F_Historico_Cliente_Detalhe = nullptr;

std::function<void(int ms)> TF_Historico_Cliente_Detalhe::Espera = [](int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
};

namespace {

const char* const kPermissaoHist =
    R"(SELECT /*PRG# 4436*/ NVL(F.AJUSTAR_LIMITE_CLIENTE, 0) AJUSTAR_LIMITE_CLIENTE,
       NVL(F.PERMITE_BLOQ_MANUAL_CLIENTE, 0) PERMITE_BLOQ_MANUAL_CLIENTE,
       NVL(F.PERM_AJUSTAR_LIMITE_CONGELADO, 0) PERM_AJUSTAR_LIMITE_CONGELADO
  FROM TALDA_RH.FUNCIONARIO F
 WHERE F.USERNAME = SESSION_USER)";

const char* const kParametrosVendasHist =
    R"(SELECT /*PRG# 4436*/ P.LIMITE_ATRASO_BLOQUEIO, P.DESBLOQUEIO_REDE, P.VALIDAR_EXISTENCIA_TITULOS_VEN,
       P.ATIVA_POLITICA_PONTUALIDADE, NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,
       NVL(P.APROVAR_DESBLOQ_INADIMPLENTE, 0) APROVAR_DESBLOQ_INADIMPLENTE,
       NVL(P.APROVAR_DESBLOQUEIO_INATIVOS, 0) APROVAR_DESBLOQUEIO_INATIVOS,
       NVL(P.PROCESSA_MAIOR_EXPOSICAO, 0) PROCESSA_MAIOR_EXPOSICAO
  FROM TALDA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :codigo_empresa)";

const char* const kParametrosHist =
    R"(SELECT /*PRG# 4436*/ P.UTILIZA_CISP, P.SOLICITA_MOTIVO_ALT_LIMITE_CRE, P.PRAZO_AVALIACAO_CREDITO,
       P.DATA_INICIO_HISTORICO_CLIENTE, P.DIA_INICIO_HISTORICO_CLIENTE,
       P.DATA_FIM_HISTORICO_CLIENTE, P.DIA_FIM_HISTORICO_CLIENTE
  FROM TALDA_FIN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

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

const char* const kMatrizFilialHist =
    R"(SELECT /*PRG# 4436*/ CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC = :CGC
UNION SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC_MATRIZ = :CGC
UNION SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC = :CGC_MATRIZ
UNION SELECT CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE WHERE CGC_MATRIZ = :CGC_MATRIZ)";

// The credit settings the console writes; the client's other columns are
// the client screen's.
const char* const kColunasCreditoHist[] = {
    "LIMITE_CREDITO",
    "SEQUENCIAL_SITUACAO_CLIENTE",
    "LIMITE_PEDIDO",
    "PERCENTUAL_MORA_DIARIA",
    "UTILIZA_MORA_DIARIA",
    "QUANTIDADE_DIAS_BLOQUEIO",
    "BLOQUEIO_AUTOMATICO",
    "BLOQUEIO_LIMITE",
    "PARTICIPA_CREDITO",
    "GRAU_RECEBIMENTO",
    "TIPO_LIMITE_PEDIDO",
    "MOTIVO_ALT_LIMITE_CREDITO",
    "PRAZO_AVALIACAO_DIAS",
    "USUARIO_ALT_LIMITE_CREDITO",
    "ISENTA_POLITICA_PONTUALIDADE",
    "IGNORAR_LIMITE_CREDITO_MATRIZ",
};

// The whole final day counts.
const char* const kHistoricoAlteracaoHist =
    R"(SELECT /*PRG# 4436*/ H.DATA, H.USUARIO, H.HISTORICO, H.MOTIVO_ALT_LIMITE_CREDITO, H.PRAZO_AVALIACAO_DIAS
  FROM TALDA_FIN.HISTORICO_LIMITE_CREDITO H
 WHERE H.CODIGO_CLIENTE = :COD_CLIENTE
   AND H.DATA >= CAST(:DATA_INICIAL AS timestamp)
   AND H.DATA < CAST(:DATA_FINAL AS timestamp) + INTERVAL '1 day'
 ORDER BY H.DATA DESC, H.ID_HISTORICO_LIMITE_CREDITO DESC)";

const char* const kHistoricoPontualidadeHist =
    R"(SELECT /*PRG# 4436*/ H.DATA, H.USUARIO, H.ID_PARAMETROS_PONTUALIDADE,
       CASE WHEN H.SITUACAO = 'C' THEN 1 ELSE 0 END LIMITE_CONGELADO, S.DESCRICAO
  FROM TALDA_FIN.HISTORICO_PONTUALIDADE_CLIENTE H
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = H.SEQUENCIAL_SITUACAO_CLIENTE
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY H.DATA DESC, H.ID_HISTORICO_PONTUALIDADE DESC)";

const QString kFormatoCredito = QStringLiteral("#,###,###,##0.00");

// Window colour for an edit that takes input, button face for one that does not.
void pintaHist(plat::Edit* e, bool ativo) {
    e->setColor(QApplication::palette().color(ativo ? QPalette::Base : QPalette::Button));
}

// Old and new values of a field differ (numbers compared as numbers).
bool mudouHist(const plat::Field& f) {
    const plat::Value antes = f.oldValue();
    const plat::Value agora = f.value();
    if (antes.isNull() || agora.isNull())
        return antes.isNull() != agora.isNull();
    switch (f.dataType()) {
        case plat::FieldType::Integer:
        case plat::FieldType::Float:
        case plat::FieldType::Currency:
            return antes.toDouble() != agora.toDouble();
        default:
            return !(antes == agora);
    }
}

// The write of the client's posted settings: the settings that changed, and
// only while every other one (but those in semConferir) is still as it was
// read, so that a block or a limit another session wrote meanwhile is never
// written over. Nothing to write when nothing changed.
QString sqlAlteraClienteHist(const plat::DataSet& cliente, const QStringList& semConferir) {
    QStringList novos;
    QStringList conferidos;
    for (const char* coluna : kColunasCreditoHist) {
        const QString nome = QLatin1String(coluna);
        const plat::Field& f = cliente.fieldByName(nome);
        if (mudouHist(f))
            novos << QStringLiteral("%1 = :%1").arg(nome);
        if (semConferir.contains(nome))
            continue;
        // An empty text reads back as an empty text but binds as null.
        const bool texto =
            f.dataType() == plat::FieldType::String || f.dataType() == plat::FieldType::Memo;
        conferidos << (texto ? QStringLiteral("NULLIF(%1, '') IS NOT DISTINCT FROM :OLD_%1")
                             : QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%1"))
                          .arg(nome);
    }
    if (novos.isEmpty())
        return QStringLiteral("-- no credit setting changed");
    return QStringLiteral("UPDATE TALDA_FIN.CLIENTE\n   SET ") +
           novos.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE\n   AND ") +
           conferidos.join(QStringLiteral("\n   AND "));
}

// The write found the row no longer as it was read.
bool registroAlteradoHist(const plat::DbError& e) {
    return e.sqlState().isEmpty() && e.serverMessage() == QLatin1String("Update failed");
}

plat::Database& bancoHist() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// A page taller than the window leaves the rest of the console its room:
// its content scrolls inside the page instead.
void rolagemPaginaHist(plat::TabSheet* pagina) {
    auto* antigo = qobject_cast<QBoxLayout*>(pagina->layout());
    if (!antigo)
        return;
    auto* novo = new QBoxLayout(antigo->direction());
    novo->setContentsMargins(antigo->contentsMargins());
    novo->setSpacing(antigo->spacing());
    for (int i = 0; antigo->count() > 0; ++i) {
        const int esticar = antigo->stretch(0);
        novo->addItem(antigo->takeAt(0));
        novo->setStretch(i, esticar);
    }
    delete antigo;
    auto* conteudo = new QWidget;
    conteudo->setObjectName(pagina->objectName() + QStringLiteral("Conteudo"));
    conteudo->setLayout(novo);  // the page's controls move along
    auto* area = new QScrollArea(pagina);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(conteudo);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area);
}

// Releases a form made for one viewing on every road out.
struct LiberaHist {
    plat::Form* form;
    ~LiberaHist() {
        if (form)
            form->release();
    }
};

}  // namespace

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
    Q_Cliente.afterOpen = [](plat::DataSet& d) {
        for (const char* c : {"LIMITE_CREDITO", "LIMITE_PEDIDO", "PERCENTUAL_MORA_DIARIA",
                              "GRAU_RECEBIMENTO", "VALOR_SOLICITADO"})
            if (plat::Field* f = d.findField(QLatin1String(c)))
                f->setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    Q_Credito_Cliente.setName(QStringLiteral("Q_Credito_Cliente"));
    Q_Credito_Cliente.afterOpen = [](plat::DataSet& d) {
        for (const char* c :
             {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_CREDITO_TOTAL",
              "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_TOTAL",
              "VALOR_DISPONIVEL"})
            if (plat::Field* f = d.findField(QLatin1String(c)))
                f->setDisplayFormat(kFormatoCredito);
    };
    qryMatrizFilial.setName(QStringLiteral("qryMatrizFilial"));
    qryMatrizFilial.sql().setText(QString::fromUtf8(kMatrizFilialHist));
    Q_Cliente.setCachedUpdates(true);
    // The modify statement is made at each write, from what changed (gravaCliente).
    UPD_Cliente.insertSql().setText(QStringLiteral("-- never inserted here"));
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
    bt_Grafico->setEnabled(false);
    b_detalhe->onClick = [this](QWidget&) { b_detalheClick(); };
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    b_analise->onClick = [this](QWidget&) { b_analiseClick(); };

    montaCabecalho();
    montaCredito();
    montaAbas();
    montaCadastro();
    montaHistoricoAlteracao();
    montaBloqueio();
    montaOcorrencias();
    montaCisp();
    montaSerasa();
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };
    for (plat::TabSheet* t : {tsCreditoBloqueio, tsEstatisticas})
        rolagemPaginaHist(t);
    resize(1000, 680);
}

TF_Historico_Cliente_Detalhe::~TF_Historico_Cliente_Detalhe() {
    if (F_Historico_Cliente_Detalhe == this)
        F_Historico_Cliente_Detalhe = nullptr;
}

void TF_Historico_Cliente_Detalhe::montaCabecalho() {
    cabecalho_ = new QWidget(body());
    auto* g = new QGridLayout(cabecalho_);
    g->setContentsMargins(0, 0, 0, 0);
    lbCNPJ = new plat::Label(QStringLiteral("lbCNPJ"), QStringLiteral("CNPJ"), cabecalho_);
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
        auto* t = new plat::DBText(QStringLiteral("tx") + QString::fromLatin1(campo), cabecalho_);
        g->addWidget(t, linha, col++);
        if (col >= 8) {
            col = 0;
            ++linha;
        }
    }
    rgTipoPessoa = new plat::DBRadioGroup(QStringLiteral("rgTipoPessoa"), QString(), cabecalho_);
    rgTipoPessoa->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")}, 2);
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
    const std::tuple<const char*, plat::DBText*, plat::DBText*> linhas[] = {
        {"Limite Crédito", txCreditoCliente, txCreditoRede},
        {"Débito", txDebitoCliente, nullptr},
        {"Disponível p/ Compra", txDisponivelCliente, txDisponivelRede},
        {nullptr, txLimitePedidoCliente, txLimitePedidoRede},
        {"Pedidos à Faturar", txPedidosCliente, txPedidosRede}};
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
    pnlObservacao->setVisible(false);
    bodyLayout()->addWidget(gbCredito);
    txDescricaoSituacao = new plat::DBText(QStringLiteral("txDescricaoSituacao"), body());
    txDescricaoSituacao->setDataField(&DS_Credito_Cliente, QStringLiteral("DESCRICAO_SITUACAO"));
    bodyLayout()->addWidget(txDescricaoSituacao);
    // A replicated observation in red tells that the last refresh failed.
    Q_Credito_Cliente.afterScroll = [this](plat::DataSet& d) {
        const plat::Field* s = d.findField(QStringLiteral("SITUACAO_ATUALIZACAO"));
        const bool falhou = s && !s->isNull() && s->asFloat() == 0;
        QPalette p = mmObservacaoAtualizacao->palette();
        p.setColor(QPalette::Text, falhou ? Qt::red : Qt::black);
        mmObservacaoAtualizacao->setPalette(p);
    };
}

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
    int linha = 0;
    for (const auto& [rotulo, campo] : endereco) {
        ge->addWidget(new plat::Label(QStringLiteral("lbEnd") + QString::fromLatin1(campo),
                                      QString::fromUtf8(rotulo), tsEndereco),
                      linha, 0);
        ge->addWidget(
            new plat::DBText(QStringLiteral("tx") + QString::fromLatin1(campo), tsEndereco),
            linha++, 1);
    }
    ge->setRowStretch(linha, 1);
    ge->setColumnStretch(1, 1);

    // The other tabs show their grids; what fills them comes with their screens.
    for (plat::TabSheet* t : PageControl1->pages()) {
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
    MainTable = source ? source->dataSet() : nullptr;
    if (source == fonte_)
        return;
    fonte_ = source;
    // The controls carry no meta-object of their own: find them by their C++ type.
    for (QObject* o : findChildren<QObject*>()) {
        auto* t = dynamic_cast<plat::DBText*>(o);
        if (!t || (t->parent() != cabecalho_ && t->parent() != tsEndereco))
            continue;
        t->setDataField(source, t->objectName().mid(2));
    }
    rgTipoPessoa->setDataField(source, QStringLiteral("TIPO_PESSOA"));
}

plat::Value TF_Historico_Cliente_Detalhe::campoLista(const char* campo) const {
    if (!MainTable || !MainTable->active() || MainTable->isEmpty())
        return {};
    const plat::Field* f = MainTable->findField(QLatin1String(campo));
    return f ? f->value() : plat::Value();
}

void TF_Historico_Cliente_Detalhe::FormShow() {
    PageControl1->setActivePage(tsEndereco);
    TF_DetailGrid2::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    if (F_Historico_Cliente)
        setMainTable(F_Historico_Cliente->DS_Cliente.get());
    DataConsole = frame::ServerNow().date();
    Q_Permissao.close();
    Q_Permissao.open();
    for (plat::Query* q : {&Q_ParametrosVendas, &Q_Parametros}) {
        q->close();
        q->params()[0].setValue(v_DEFAULT_COMPANY);
        q->open();
    }
    try {
        const plat::Value v = frame::LookupValue(
            QStringLiteral("TALDA_VEN.PARAMETROS"), QStringLiteral("utiliza_limite_credito_rpl"),
            QStringLiteral("codigo_empresa"), QString(), v_DEFAULT_COMPANY);
        vUtilizaLimiteCreditoRpl = v.isNull() ? 0 : int(v.toDouble());
    } catch (const std::exception&) {
        vUtilizaLimiteCreditoRpl = 0;
    }
    abreCliente();
    Ajusta_Limite_Matriz();
    Carrega_Credito_Cliente();
    abreMatrizFilial();
    if (qryMatrizFilial.isEmpty()) {
        ckbxConsiderarRede->setVisible(false);
        ckbxConsiderarRede->setChecked(false);
    } else {
        ckbxConsiderarRede->setVisible(true);
    }
    periodoInicial();
    lbCNPJ->setCaption(campoLista("TIPO_PESSOA").toString() == QLatin1String("F")
                           ? QStringLiteral("CPF")
                           : QStringLiteral("CNPJ"));
    Q_Rede.close();
    B_ExecutarClick();
    b_detalhe->setVisible(false);
    edAtrasoInicial->setVisible(false);
    edAtrasoFinal->setVisible(false);
    lbAtrasoAte->setVisible(false);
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

void TF_Historico_Cliente_Detalhe::abreMatrizFilial() {
    qryMatrizFilial.close();
    qryMatrizFilial.paramByName(QStringLiteral("CGC")).setAsString(campoLista("CGC").toString());
    qryMatrizFilial.paramByName(QStringLiteral("CGC_MATRIZ"))
        .setAsString(campoLista("CGC_MATRIZ").toString());
    qryMatrizFilial.open();
}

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
    txDebitoCliente->setVisible(true);
    ckIgnorarLimiteMatriz->setVisible(temMatriz);
}

void TF_Historico_Cliente_Detalhe::Carrega_Credito_Cliente() {
    Q_Credito_Cliente.close();
    if (!MainTable || !MainTable->active() || MainTable->isEmpty())
        return;
    const plat::Value codigo = campoLista("CODIGO_CLIENTE");
    if (frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                           QStringLiteral("CODIGO_CLIENTE"), QString(), codigo)
            .isNull())
        return;
    const auto abreCaixa = [this, &codigo] {
        Q_Credito_Cliente.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(codigo);
        Q_Credito_Cliente.open();
    };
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
    plat::Database& db = bancoHist();
    plat::StoredProc proc;
    proc.setStoredProcName(QStringLiteral("TALDA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE"));
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        if (!db.inTransaction())
            db.startTransaction();
        bool atualizou = false;
        try {
            proc.paramByName(QStringLiteral("P_CODIGO_CLIENTE")).setValue(codigo);
            proc.paramByName(QStringLiteral("P_ATUALIZOU")).setAsInteger(0);
            proc.paramByName(QStringLiteral("p_empresa_local")).setValue(frame::CurrentCompany());
            proc.execProc();
            const plat::Param& r = proc.paramByName(QStringLiteral("P_ATUALIZOU"));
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

void TF_Historico_Cliente_Detalhe::preencheListaClientes() {
    frame::ClearInList(1);
    if (ckbxConsiderarRede->isChecked()) {
        if (!qryMatrizFilial.active())
            abreMatrizFilial();
        const int c = qryMatrizFilial.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
        qryMatrizFilial.fetchAll();
        for (int r = 0; r < qryMatrizFilial.recordCount(); ++r)
            frame::AddToInList(1, qryMatrizFilial.valueAt(r, c));
    } else {
        frame::AddToInList(1, campoLista("CODIGO_CLIENTE"));
    }
}

void TF_Historico_Cliente_Detalhe::B_ExecutarClick() {
    if (dtInicial->isBlank() || dtFinal->isBlank() || !dtInicial->date().isValid() ||
        !dtFinal->date().isValid()) {
        plat::messageDlg(QStringLiteral("Data não pode estar vazia!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return;
    }
    preencheListaClientes();
    if (ckAtrasados->isChecked() && edAtrasoInicial->Value() > edAtrasoFinal->Value()) {
        plat::messageDlg(QStringLiteral("Dias atraso inicial não pode ser maior que o final"),
                         plat::MsgType::Error, plat::Btn::Ok);
        if (edAtrasoInicial->isVisible())
            edAtrasoInicial->setFocus();
        return;
    }
    filtraBureau();
    fechaAbasHistorico();
    Abre_Aba_Ativa(true);
}

void TF_Historico_Cliente_Detalhe::ckbxConsiderarRedeMouseUp() {
    B_ExecutarClick();
}

void TF_Historico_Cliente_Detalhe::Abre_Aba_Ativa(bool forcar) {
    abreAbaHistorico(forcar);
}

void TF_Historico_Cliente_Detalhe::PageControl1Change() {
    Abre_Aba_Ativa(false);
    plat::TabSheet* aba = PageControl1->activePage();
    bt_Grafico->setEnabled(aba == tsFaturamento || aba == tsProdutos);
    if (aba == tsRede)
        abreRede();
    b_detalhe->setVisible(aba == tsTitulos);
    if (aba == tsCreditoBloqueio)
        visibilidadeMotivo();
    if (aba == tsCreditoBloqueio)
        abreBloqueio();
    if (aba == tsSerasa)
        tsGerenciamentoCarteiraShow();
    if (aba == tsHistoricoAlteracao) {
        periodoHistoricoAlteracao();
        const bool motivo = parametro("SOLICITA_MOTIVO_ALT_LIMITE_CRE") == 1;
        for (plat::GridColumn& c : grdHistoricoAlteracao->columns())
            if (c.fieldName == QLatin1String("MOTIVO_ALT_LIMITE_CREDITO") ||
                c.fieldName == QLatin1String("PRAZO_AVALIACAO_DIAS"))
                c.visible = motivo;
        grdHistoricoAlteracao->setColumns(grdHistoricoAlteracao->columns());
        B_FiltroHistoricoClick();
    }
}

void TF_Historico_Cliente_Detalhe::btnAtualizaLimiteCreditoClick() {
    if (plat::messageDlg(QStringLiteral("Deseja sincronizar os dados do cliente (Informações de "
                                        "Crédito) de acordo com a Matriz?"),
                         plat::MsgType::Warning, plat::Btn::Yes | plat::Btn::No) != plat::mrYes)
        return;
    Ajusta_Limite_Matriz();
    Carrega_Credito_Cliente();
}

void TF_Historico_Cliente_Detalhe::FormCloseQuery(bool& canClose) {
    if (!Q_Cliente.active() || !Q_Cliente.editing())
        return;
    // What is being typed counts as changed.
    ExecutaOnExit();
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
            Q_Cliente.cancel();
            Q_Cliente.cancelUpdates();
            estadoNavegacao();
            break;
        default:
            canClose = false;
    }
}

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
    qryMatrizFilial.close();
    limpaSerasaDetalhe();
}

// ------------------------------------------------------------------ screens

void TF_Historico_Cliente_Detalhe::b_detalheClick() {
    if (!Q_Titulo.active() || Q_Titulo.isEmpty())
        return;
    if (Q_Titulo.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("TIT"))
        mostraTitulo(Q_Titulo.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
    else
        mostraCheque(Q_Titulo.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
                     Q_Titulo.fieldByName(QStringLiteral("CHAVE")).value());
}

void TF_Historico_Cliente_Detalhe::mostraTitulo(const plat::Value& chave) {
    auto* lista = plat::Form::create<receivables::TF_Titulo_Receber_Novo>(this);
    receivables::F_Titulo_Receber_Novo = lista;
    const LiberaHist libera{lista};
    plat::Query& t = *lista->Q_Titulo_Receber;
    t.close();
    t.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    t.paramByName(QStringLiteral("ABERTO")).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("LIQUIDADO")).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("VENCIDO")).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    t.open();
    receivables::TF_Titulo_Receber_Novo_Detalhe* d = lista->detalhe();
    frame::SetControlsEnabled(d, false);
    d->B_Sair->setEnabled(true);
    for (plat::MenuItem* m : {d->Novo1, d->Grava1}) {
        m->setVisible(false);
        m->setShortCut(QString());
    }
    d->showModal();
}

void TF_Historico_Cliente_Detalhe::mostraCheque(const plat::Value& empresa,
                                                const plat::Value& chave) {
    auto* registro = plat::Form::create<TF_Cheque>(this);
    const LiberaHist libera{registro};
    plat::Query& c = *registro->Q_Cheque;
    c.close();
    c.sql().setText(QStringLiteral("select * from ( ") + c.sql().text() +
                    QStringLiteral("\n) X where sequencial_cheque_pre = :chave"));
    c.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    c.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    c.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setValue(chave);
    c.open();
    TF_Cheque_Detalhe* d = F_Cheque_Detalhe;
    frame::SetControlsEnabled(d, false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             d->DBEdit8, d->DBEdit20, d->DBEdit12, d->DBEdit7, d->DBEdit9, d->DBEdit2, d->DBEdit3,
             d->DBEdit6, d->b_Empresa, d->B_Especie, d->DBCheckBox1})
        w->setEnabled(false);
    d->B_Sair->setEnabled(true);
    d->showModal();
}

namespace {

// Releases what "Detalhe &Cliente" made, the client screen first.
void liberaTelasCliente(registry::TF_Entidade2_Cliente* tela,
                        registry::TF_Entidade2_Detalhe* detalhe, registry::TF_Entidade2* lista) {
    if (tela) {
        if (registry::F_Entidade2_Cliente == tela)
            registry::F_Entidade2_Cliente = nullptr;
        tela->release();
    }
    if (detalhe)
        detalhe->release();
    lista->release();
}

}  // namespace

void TF_Historico_Cliente_Detalhe::SpeedButton1Click() {
    auto* lista = plat::Form::create<registry::TF_Entidade2>(nullptr);
    registry::TF_Entidade2_Detalhe* detalhe = nullptr;
    registry::TF_Entidade2_Cliente* tela = nullptr;
    try {
        if (lista->onShow)
            lista->onShow(*lista);
        lista->ComboBox1->setItemIndex(19);
        lista->ComboBox2->setItemIndex(3);
        lista->Word_Search->setText(campoLista("ID_ENTIDADE").toString());
        lista->B_Pesquisa->click();
        detalhe = plat::Form::create<registry::TF_Entidade2_Detalhe>(this);
        const plat::Value id =
            lista->qryEntidades.isEmpty()
                ? plat::Value()
                : lista->qryEntidades.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
        detalhe->PreparaDetalhe(int(id.toInt()), false);
        tela = plat::Form::create<registry::TF_Entidade2_Cliente>(this);
        registry::F_Entidade2_Cliente = tela;
        FormShowCliente(*tela);
        tela->showModal();
        if (detalhe->qryEntidade.active() && bancoHist().inTransaction())
            bancoHist().rollback();
    } catch (...) {
        if (bancoHist().inTransaction())
            bancoHist().rollback();
        liberaTelasCliente(tela, detalhe, lista);
        throw;
    }
    liberaTelasCliente(tela, detalhe, lista);
}

// The client screen only to look at: it runs its own show steps once, then
// disables every control but "Sair", its grids and its map buttons, and
// writes nothing.
void TF_Historico_Cliente_Detalhe::FormShowCliente(registry::TF_Entidade2_Cliente& cliente) {
    cliente.setSomenteLeitura(true);
}

void TF_Historico_Cliente_Detalhe::b_analiseClick() {
    auto* f = plat::Form::create<TF_Relatorio_Analise_Credito_Orpel>(nullptr);
    {
        const LiberaHist libera{f};
        f->DateEdit1->setDate(dtInicial->date());
        f->DateEdit2->setDate(dtFinal->date());
        f->Edit_Cliente->setText(campoLista("CGC").toString());
        f->setConsiderarRede(ckbxConsiderarRede->isChecked());
        f->Edit_ClienteExit();
        f->showModal();
    }
    abreMatrizFilial();
    preencheListaClientes();
}

// ------------------------------------------------------------ credit settings

void TF_Historico_Cliente_Detalhe::montaCadastro() {
    auto* l = new QVBoxLayout(tsCreditoBloqueio);
    gbCadastro = new plat::GroupBox(QStringLiteral("gbCadastro"), QStringLiteral("Cadastro"),
                                    tsCreditoBloqueio);
    auto* g = new QGridLayout(gbCadastro);
    auto rotulo = [this](const char* nome, const char* texto) {
        return new plat::Label(QString::fromLatin1(nome), QString::fromUtf8(texto), gbCadastro);
    };
    auto edit = [this](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), gbCadastro);
        e->setDataField(&DS_Q_Cliente, QString::fromLatin1(campo));
        return e;
    };
    auto caixa = [this](const char* nome, const char* texto, const char* campo) {
        auto* c =
            new plat::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(texto), gbCadastro);
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(&DS_Q_Cliente, QString::fromLatin1(campo));
        return c;
    };
    auto texto = [this](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), gbCadastro);
        t->setDataField(&DS_Q_Cliente, QString::fromLatin1(campo));
        return t;
    };
    auto valor = [this](const char* nome, const char* campo, QWidget* pai) {
        auto* e = new TDBEditValor(QString::fromLatin1(nome), pai);
        e->setDataField(&DS_Q_Cliente, QString::fromLatin1(campo));
        return e;
    };
    edtLimiteCredito = valor("edtLimiteCredito", "LIMITE_CREDITO", gbCadastro);
    edtSituacaoCliente = edit("edtSituacaoCliente", "CODIGO_SITUACAO");
    b_situacao =
        new plat::SpeedButton(QStringLiteral("b_situacao"), QStringLiteral("..."), gbCadastro);
    txSituacaoCliente = texto("txSituacaoCliente", "DESCRICAO_SITUACAO");
    DBComboLimitePor = new plat::DBComboBox(QStringLiteral("DBComboLimitePor"), gbCadastro);
    DBComboLimitePor->addItems({QStringLiteral("Pedido"), QStringLiteral("Dia")});
    DBComboLimitePor->setDataField(&DS_Q_Cliente, QStringLiteral("DEC_TIPO_LIMITE_PEDIDO"));
    edtLimitePedido = valor("edtLimitePedido", "LIMITE_PEDIDO", gbCadastro);
    DBCheckBox1 = caixa("DBCheckBox1", "Percentual mora diária", "UTILIZA_MORA_DIARIA");
    DBEdit2 = edit("DBEdit2", "PERCENTUAL_MORA_DIARIA");
    DBCheckBox4 = caixa("DBCheckBox4", "Bloqueio Automático", "BLOQUEIO_AUTOMATICO");
    edtDiasBloqueio = edit("edtDiasBloqueio", "QUANTIDADE_DIAS_BLOQUEIO");
    ckBloqueioLimite =
        caixa("ckBloqueioLimite", "Bloqueio por Limite de Crédito", "BLOQUEIO_LIMITE");
    ckParticipaCredito =
        caixa("ckParticipaCredito", "Participa das Consultas de Crédito", "PARTICIPA_CREDITO");
    edtGrauRecebimento = edit("edtGrauRecebimento", "GRAU_RECEBIMENTO");
    ckIsentaPontualidade = caixa("ckIsentaPontualidade", "Isenta Política Pontualidade",
                                 "ISENTA_POLITICA_PONTUALIDADE");
    // The head-office option sits in the credit box, where its effect shows.
    ckbIgnorarLimiteCreditoMatriz = ckIgnorarLimiteMatriz;
    pnlLimiteSolicitado = new plat::Panel(QStringLiteral("pnlLimiteSolicitado"), gbCadastro);
    auto* ps = new QHBoxLayout(pnlLimiteSolicitado);
    ps->setContentsMargins(0, 0, 0, 0);
    ps->addWidget(new plat::Label(QStringLiteral("lbLimiteSolicitado"),
                                  QStringLiteral("Limite Solicitado"), pnlLimiteSolicitado));
    edtValorSolicitado = valor("edtValorSolicitado", "VALOR_SOLICITADO", pnlLimiteSolicitado);
    edtValorSolicitado->setEnabled(false);
    ps->addWidget(edtValorSolicitado);
    lbMotivoAlt = rotulo("lbMotivoAlt", "Motivo");
    txMotivoAlt = texto("txMotivoAlt", "MOTIVO_ALT_LIMITE_CREDITO");
    lbPrazoAvaliacao = rotulo("lbPrazoAvaliacao", "Em avaliação até");
    txPrazoAvaliacao = texto("txPrazoAvaliacao", "PRAZO_AVALIACAO_DIAS");
    lbUsuarioAlt = rotulo("lbUsuarioAlt", "Limite alterado por");
    txUsuarioAlt = texto("txUsuarioAlt", "USUARIO_ALT_LIMITE_CREDITO");

    int r = 0;
    g->addWidget(rotulo("lbLimiteCredito", "Limite de Crédito"), r, 0);
    g->addWidget(edtLimiteCredito, r++, 1);
    g->addWidget(rotulo("lbSituacaoCliente", "Situação Cliente"), r, 0);
    g->addWidget(edtSituacaoCliente, r, 1);
    g->addWidget(b_situacao, r, 2);
    g->addWidget(txSituacaoCliente, r++, 3);
    g->addWidget(rotulo("lbLimitePor", "Limite por"), r, 0);
    g->addWidget(DBComboLimitePor, r, 1);
    g->addWidget(edtLimitePedido, r++, 2, 1, 2);
    g->addWidget(DBCheckBox1, r, 0);
    g->addWidget(DBEdit2, r, 1);
    g->addWidget(rotulo("lbMoraPercentual", "%"), r++, 2);
    g->addWidget(DBCheckBox4, r, 0);
    g->addWidget(rotulo("lbDiasBloqueio", "Quantidade Dias Bloqueio"), r, 1);
    g->addWidget(edtDiasBloqueio, r++, 2);
    g->addWidget(ckBloqueioLimite, r++, 0, 1, 2);
    g->addWidget(ckParticipaCredito, r++, 0, 1, 2);
    g->addWidget(rotulo("lbGrauRecebimento", "Grau Recebimento"), r, 0);
    g->addWidget(edtGrauRecebimento, r, 1);
    g->addWidget(rotulo("lbGrauPercentual", "%"), r++, 2);
    g->addWidget(ckIsentaPontualidade, r++, 0, 1, 2);
    g->addWidget(pnlLimiteSolicitado, r++, 0, 1, 4);
    g->addWidget(lbPrazoAvaliacao, r, 0);
    g->addWidget(txPrazoAvaliacao, r++, 1, 1, 3);
    g->addWidget(lbMotivoAlt, r, 0);
    g->addWidget(txMotivoAlt, r++, 1, 1, 3);
    g->addWidget(lbUsuarioAlt, r, 0);
    g->addWidget(txUsuarioAlt, r++, 1, 1, 3);
    auto* botoes = new QHBoxLayout;
    auto botao = [this, botoes](const char* nome, const char* legenda) {
        auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(legenda),
                                        gbCadastro);
        botoes->addWidget(b);
        return b;
    };
    b_altera = botao("b_altera", "&Alterar");
    b_gravar = botao("b_gravar", "&Gravar");
    SpdB_SolicitarCredito = botao("SpdB_SolicitarCredito", "Solicitar Crédito");
    btnDescongelar = botao("btnDescongelar", "&Descongelar");
    botoes->addStretch(1);
    g->addLayout(botoes, r++, 0, 1, 4);
    g->setColumnStretch(3, 1);
    l->addWidget(gbCadastro);

    gbHistoricoPontualidade =
        new plat::GroupBox(QStringLiteral("gbHistoricoPontualidade"),
                           QStringLiteral("Histórico Pontualidade"), tsCreditoBloqueio);
    auto* lp = new QVBoxLayout(gbHistoricoPontualidade);
    grdHistoricoPontualidade =
        new plat::DBGrid(QStringLiteral("grdHistoricoPontualidade"), gbHistoricoPontualidade);
    grdHistoricoPontualidade->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data / Hora"), 130),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100),
         plat::GridColumn(QStringLiteral("ID_PARAMETROS_PONTUALIDADE"),
                          QStringLiteral("Faixa Pontualidade"), 110),
         plat::GridColumn(QStringLiteral("LIMITE_CONGELADO"), QStringLiteral("Limite Congelado"),
                          100),
         plat::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Prazo Anterior"), 160)});
    grdHistoricoPontualidade->setDataSource(&DS_HistoricoPontualidade);
    grdHistoricoPontualidade->setReadOnly(true);
    grdHistoricoPontualidade->setItemDelegateForColumn(
        3, new TMarcaDelegate(grdHistoricoPontualidade));
    lp->addWidget(grdHistoricoPontualidade);
    l->addWidget(gbHistoricoPontualidade, 1);

    b_altera->onClick = [this](QWidget&) { b_alteraClick(); };
    b_gravar->onClick = [this](QWidget&) { b_gravarClick(); };
    SpdB_SolicitarCredito->onClick = [this](QWidget&) { SpdB_SolicitarCreditoClick(); };
    btnDescongelar->onClick = [this](QWidget&) { btnDescongelarClick(); };
    b_situacao->onClick = [this](QWidget&) { b_situacaoClick(); };
    edtSituacaoCliente->onExit = [this](QWidget&) { edtSituacaoClienteExit(); };
    edtSituacaoCliente->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            b_situacaoClick();
        }
    };
    DBCheckBox1->onClick = [this](QWidget&) { DBCheckBox1Click(); };
    DBCheckBox4->onClick = [this](QWidget&) { DBCheckBox4Click(); };
    for (plat::DBEdit* e : {DBEdit2, edtGrauRecebimento})
        e->onExit = [this](QWidget&) {
            if (!DBEdit2Exit())
                throw plat::SilentAbort();
        };
    DBComboLimitePor->onChange = [this](QWidget&) { DBComboLimitePorChange(); };
    ckbIgnorarLimiteCreditoMatriz->onClick = [this](QWidget&) {
        ckbIgnorarLimiteCreditoMatrizClick();
    };
}

void TF_Historico_Cliente_Detalhe::montaHistoricoAlteracao() {
    auto* l = new QVBoxLayout(tsHistoricoAlteracao);
    auto* h = new QHBoxLayout;
    h->addWidget(new plat::Label(QStringLiteral("lbPeriodoHistorico"), QStringLiteral("Período"),
                                 tsHistoricoAlteracao));
    dtHistoricoInicial =
        new plat::DateEdit(QStringLiteral("dtHistoricoInicial"), tsHistoricoAlteracao);
    h->addWidget(dtHistoricoInicial);
    h->addWidget(new plat::Label(QStringLiteral("lbAteHistorico"), QStringLiteral("até"),
                                 tsHistoricoAlteracao));
    dtHistoricoFinal = new plat::DateEdit(QStringLiteral("dtHistoricoFinal"), tsHistoricoAlteracao);
    h->addWidget(dtHistoricoFinal);
    B_FiltroHistorico = new plat::SpeedButton(QStringLiteral("B_FiltroHistorico"),
                                              QStringLiteral("Filtrar"), tsHistoricoAlteracao);
    B_FiltroHistorico->onClick = [this](QWidget&) { B_FiltroHistoricoClick(); };
    h->addWidget(B_FiltroHistorico);
    h->addStretch(1);
    l->addLayout(h);
    grdHistoricoAlteracao =
        new plat::DBGrid(QStringLiteral("grdHistoricoAlteracao"), tsHistoricoAlteracao);
    grdHistoricoAlteracao->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 130),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuario"), 100),
         plat::GridColumn(QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), 320),
         plat::GridColumn(QStringLiteral("MOTIVO_ALT_LIMITE_CREDITO"), QStringLiteral("Motivo"),
                          220),
         plat::GridColumn(QStringLiteral("PRAZO_AVALIACAO_DIAS"), QStringLiteral("Prazo Avaliação"),
                          100)});
    grdHistoricoAlteracao->setDataSource(&DS_Historico_Alteracao);
    grdHistoricoAlteracao->setReadOnly(true);
    l->addWidget(grdHistoricoAlteracao, 1);
}

namespace {
double numeroHist(const plat::Query& q, const char* coluna) {
    if (!q.active() || q.isEmpty())
        return 0;
    const plat::Field& f = q.fieldByName(QLatin1String(coluna));
    return f.isNull() ? 0 : f.asFloat();
}
}  // namespace

double TF_Historico_Cliente_Detalhe::permissao(const char* coluna) const {
    return numeroHist(Q_Permissao, coluna);
}
double TF_Historico_Cliente_Detalhe::parametroVendas(const char* coluna) const {
    return numeroHist(Q_ParametrosVendas, coluna);
}
double TF_Historico_Cliente_Detalhe::parametro(const char* coluna) const {
    return numeroHist(Q_Parametros, coluna);
}

void TF_Historico_Cliente_Detalhe::visibilidadeMotivo() {
    const bool motivo = parametro("SOLICITA_MOTIVO_ALT_LIMITE_CRE") == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{lbMotivoAlt, txMotivoAlt, lbPrazoAvaliacao,
                                                      txPrazoAvaliacao, lbUsuarioAlt, txUsuarioAlt})
        w->setVisible(motivo);
}

void TF_Historico_Cliente_Detalhe::estadoNavegacao() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             edtLimitePedido, DBComboLimitePor, DBEdit2, edtGrauRecebimento, b_gravar,
             edtDiasBloqueio, DBCheckBox4, ckBloqueioLimite, ckParticipaCredito,
             SpdB_SolicitarCredito, DBCheckBox1, ckIsentaPontualidade,
             ckbIgnorarLimiteCreditoMatriz})
        w->setEnabled(false);
    Habilita_Limite_Credito();
}

void TF_Historico_Cliente_Detalhe::Habilita_Limite_Credito() {
    const bool congelado =
        Q_Cliente.active() && !Q_Cliente.isEmpty() &&
        Q_Cliente.fieldByName(QStringLiteral("SITUACAO_PONTUALIDADE")).asString() ==
            QLatin1String("C");
    const bool livre =
        b_gravar->isEnabled() && !(permissao("PERM_AJUSTAR_LIMITE_CONGELADO") == 0 && congelado);
    for (plat::DBEdit* e : {edtLimiteCredito, edtSituacaoCliente}) {
        e->setEnabled(livre);
        pintaHist(e, livre);
    }
    b_situacao->setEnabled(livre);
    // The limit then changes only through credit requests.
    if (parametroVendas("ATIVAR_CONTROLE_ANALI_CREDITO") == 1) {
        edtLimiteCredito->setEnabled(false);
        pintaHist(edtLimiteCredito, false);
    }
}

void TF_Historico_Cliente_Detalhe::b_alteraClick() {
    if (!Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{
             edtLimitePedido, DBComboLimitePor, DBEdit2, edtGrauRecebimento, DBCheckBox1,
             ckIsentaPontualidade, ckbIgnorarLimiteCreditoMatriz})
        w->setEnabled(true);
    edtDiasBloqueio->setEnabled(DBCheckBox4->isChecked());
    DBCheckBox4->setEnabled(true);
    ckBloqueioLimite->setEnabled(true);
    if (!Q_Cliente.editing())
        Q_Cliente.edit();
    if (Q_Cliente.fieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).isNull())
        Q_Cliente.fieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).setAsFloat(0);
    b_gravar->setEnabled(true);
    ckParticipaCredito->setEnabled(true);
    SpdB_SolicitarCredito->setEnabled(parametroVendas("ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    Habilita_Limite_Credito();
    valoresAoAlterar_ = valoresCliente();
    if (edtLimiteCredito->isEnabled() && edtLimiteCredito->isVisible())
        edtLimiteCredito->setFocus();
}

void TF_Historico_Cliente_Detalhe::Q_ClienteBeforePost() {
    plat::DataSet& c = Q_Cliente;
    c.fieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"))
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.SITUACAO_CLIENTE"),
                                     QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"),
                                     QStringLiteral("CODIGO_SITUACAO"), QString(),
                                     c.fieldByName(QStringLiteral("CODIGO_SITUACAO")).value()));
    c.fieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))
        .setAsString(c.fieldByName(QStringLiteral("DEC_TIPO_LIMITE_PEDIDO")).asString() ==
                             QLatin1String("Pedido")
                         ? QStringLiteral("P")
                         : QStringLiteral("D"));
    if (campoLista("CGC_MATRIZ").toString().trimmed().isEmpty())
        c.fieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ")).setAsFloat(0);
}

void TF_Historico_Cliente_Detalhe::b_gravarClick() {
    if (!b_gravar->isEnabled() || !Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    // An edit in progress reaches its field first.
    if (auto* c = dynamic_cast<plat::Control*>(QApplication::focusWidget()))
        c->runExit();
    plat::DataSet& q = Q_Cliente;
    const bool mudouLimite =
        q.editing() && (mudouHist(q.fieldByName(QStringLiteral("LIMITE_CREDITO"))) ||
                        mudouHist(q.fieldByName(QStringLiteral("LIMITE_PEDIDO"))));
    if (parametro("SOLICITA_MOTIVO_ALT_LIMITE_CRE") == 1 && mudouLimite) {
        const QDate hoje = frame::ServerNow().date();
        const plat::Field& prazo = q.fieldByName(QStringLiteral("PRAZO_AVALIACAO_DIAS"));
        if (!prazo.isNull() && prazo.asDateTime().date() > hoje &&
            plat::messageDlg(QStringLiteral("Atenção! O limite de crédito encontra-se ainda em "
                                            "período de avaliação! Deseja realmente alterar o "
                                            "limite?"),
                             plat::MsgType::Confirmation,
                             plat::Btn::Yes | plat::Btn::No) != plat::mrYes) {
            q.cancel();
            q.cancelUpdates();
            for (QWidget* w : std::initializer_list<QWidget*>{
                     edtLimitePedido, DBComboLimitePor, DBEdit2, edtGrauRecebimento, b_gravar,
                     edtDiasBloqueio, DBCheckBox4, ckBloqueioLimite, ckParticipaCredito})
                w->setEnabled(false);
            Habilita_Limite_Credito();
            return;
        }
        auto* motivo = plat::Form::create<TF_Historico_Cliente_Detalhe_Motivo>(this);
        const LiberaHist libera{motivo};
        motivo->edtMotivo->setText(
            q.fieldByName(QStringLiteral("MOTIVO_ALT_LIMITE_CREDITO")).asString());
        motivo->edtPrazoAvaliacao->setDate(
            hoje.addDays(qint64(parametro("PRAZO_AVALIACAO_CREDITO"))));
        if (motivo->showModal() != plat::mrOk)
            return;
        q.fieldByName(QStringLiteral("MOTIVO_ALT_LIMITE_CREDITO"))
            .setAsString(motivo->edtMotivo->text());
        q.fieldByName(QStringLiteral("PRAZO_AVALIACAO_DIAS"))
            .setAsDateTime(QDateTime(motivo->edtPrazoAvaliacao->date(), QTime(0, 0)));
        q.fieldByName(QStringLiteral("USUARIO_ALT_LIMITE_CREDITO"))
            .setAsString(frame::CurrentDbUser());
    }
    gravaCliente({});
    Ajusta_Limite_Matriz();
    Carrega_Credito_Cliente();
    estadoNavegacao();
}

void TF_Historico_Cliente_Detalhe::gravaCliente(const QStringList& semConferir) {
    plat::DataSet& q = Q_Cliente;
    if (!q.editing())
        q.edit();
    q.post();
    UPD_Cliente.modifySql().setText(sqlAlteraClienteHist(q, semConferir));
    try {
        q.applyUpdates();
    } catch (const plat::DbError& e) {
        if (!registroAlteradoHist(e))
            throw;
        q.cancelUpdates();
        abreCliente();
        plat::messageDlg(QStringLiteral("Registro alterado por outro usuário"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    q.commitUpdates();
    // The row as the database keeps it (rounded, say) is what the next change
    // is checked against.
    abreCliente();
}

// The automatic-block situation is the database's to give, not the user's.
QString TF_Historico_Cliente_Detalhe::condicaoSituacao() const {
    const plat::Value auto_ = frame::LookupValue(
        QStringLiteral("TALDA_VEN.PARAMETROS"), QStringLiteral("situacao_cliente_auto_bloqueio"),
        QStringLiteral("codigo_empresa"), QString(), frame::CurrentCompany());
    const qint64 seq = auto_.isNull() ? 0 : qint64(auto_.toDouble());
    return QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE <> %1").arg(seq);
}

void TF_Historico_Cliente_Detalhe::b_situacaoClick() {
    if (!edtSituacaoCliente->isEnabled())
        return;
    edtSituacaoCliente->setFocus();
    const plat::Value v = forms::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_SITUACAO \"Código\"\n"
                       "  FROM TALDA_FIN.SITUACAO_CLIENTE\n WHERE %1\n ORDER BY DESCRICAO")
            .arg(condicaoSituacao()),
        2, 1, 1, forms::pgWordSearch);
    if (v.isNull() || !Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    if (!Q_Cliente.editing())
        Q_Cliente.edit();
    Q_Cliente.fieldByName(QStringLiteral("CODIGO_SITUACAO")).setAsString(v.toString());
    edtSituacaoClienteExit();
}

void TF_Historico_Cliente_Detalhe::edtSituacaoClienteExit() {
    if (!Q_Cliente.editing())
        return;
    Q_Cliente.fieldByName(QStringLiteral("DESCRICAO_SITUACAO"))
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_FIN.SITUACAO_CLIENTE"), QStringLiteral("DESCRICAO"),
            QStringLiteral("CODIGO_SITUACAO"), condicaoSituacao(),
            Q_Cliente.fieldByName(QStringLiteral("CODIGO_SITUACAO")).value()));
}

void TF_Historico_Cliente_Detalhe::DBCheckBox1Click() {
    const bool marcado = DBCheckBox1->isChecked();
    DBEdit2->setEnabled(marcado);
    pintaHist(DBEdit2, marcado);
}

void TF_Historico_Cliente_Detalhe::DBCheckBox4Click() {
    edtDiasBloqueio->setEnabled(DBCheckBox4->isChecked());
}

bool TF_Historico_Cliente_Detalhe::DBEdit2Exit() {
    if (!Q_Cliente.editing())
        return true;
    const plat::Field& f = Q_Cliente.fieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA"));
    if (f.isNull() || f.asFloat() <= 100)
        return true;
    plat::messageDlg(QStringLiteral("O valor digitado não pode ser maior que 100%"),
                     plat::MsgType::Warning, plat::Btn::Ok);
    if (DBEdit2->isVisible())
        DBEdit2->setFocus();
    return false;
}

void TF_Historico_Cliente_Detalhe::DBComboLimitePorChange() {
    lbLimitePedido->setCaption(QStringLiteral("Limite p/ ") + DBComboLimitePor->currentText());
}

void TF_Historico_Cliente_Detalhe::ckbIgnorarLimiteCreditoMatrizClick() {
    if (!isVisible())
        return;
    Ajusta_Limite_Matriz();
    Carrega_Credito_Cliente();
}

double TF_Historico_Cliente_Detalhe::Valor_Limite_Solicitado(const plat::Value& codigo) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT NVL(SUM(L.VALOR_SOLICITADO), 0) FROM TALDA_FIN.LIMITE_SOLICITACAO L\n"
        " WHERE L.ORIGEM = 'FC' AND L.SITUACAO = 'P' AND L.CODIGO_CLIENTE = :CODIGO"));
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    const double valor = q.isEmpty() || q.field(0).isNull() ? 0 : q.field(0).asFloat();
    if (Q_Cliente.active() && !Q_Cliente.isEmpty()) {
        plat::Field& f = Q_Cliente.fieldByName(QStringLiteral("VALOR_SOLICITADO"));
        if ((f.isNull() ? 0 : f.asFloat()) != valor) {
            if (!Q_Cliente.editing())
                Q_Cliente.edit();
            f.setAsFloat(valor);
        }
    }
    return valor;
}

void TF_Historico_Cliente_Detalhe::Posiciona_Limite_Solicitado(const plat::Value& codigo) {
    pnlLimiteSolicitado->setVisible(Valor_Limite_Solicitado(codigo) > 0);
}

void TF_Historico_Cliente_Detalhe::SpdB_SolicitarCreditoClick() {
    if (!Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    const plat::Field& pendente = Q_Cliente.fieldByName(QStringLiteral("VALOR_SOLICITADO"));
    if (!pendente.isNull() && pendente.asFloat() != 0) {
        plat::messageDlg(QStringLiteral("Atenção! Existe solicitação pendente de aprovação."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    const plat::Value codigo = campoLista("CODIGO_CLIENTE");
    auto* lista = plat::Form::create<registry::TF_Solicita_Alteracao_Limite_Credito>(nullptr);
    try {
        registry::F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(QStringLiteral("FC"),
                                                                            codigo.toDouble());
    } catch (...) {
        lista->release();
        Posiciona_Limite_Solicitado(codigo);
        throw;
    }
    lista->release();
    Posiciona_Limite_Solicitado(codigo);
}

void TF_Historico_Cliente_Detalhe::btnDescongelarClick() {
    if (!btnDescongelar->isEnabled() || !Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja descongelar o limite de crédito do Cliente?"),
                         plat::MsgType::Confirmation,
                         plat::Btn::Yes | plat::Btn::No) != plat::mrYes)
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "CALL PKG_HISTORICO_PONTUAL_CLIENTE.INSERIR_HIST_PONTUALIDADE(:CODIGO_CLIENTE, 'D', "
        ":SEQUENCIAL_SITUACAO_CLIENTE, NULL)"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
    q.paramByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"))
        .setValue(Q_Cliente.fieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE")).value());
    q.execSql();
    B_Grava->setEnabled(false);
    abreCliente();
    abreHistoricoPontualidade();
    Habilita_Limite_Credito();
}

void TF_Historico_Cliente_Detalhe::abreHistoricoPontualidade() {
    Q_HistoricoPontualidade.close();
    Q_HistoricoPontualidade.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(campoLista("CODIGO_CLIENTE"));
    Q_HistoricoPontualidade.open();
}

void TF_Historico_Cliente_Detalhe::periodoHistoricoAlteracao() {
    const QDate hoje = plat::Clock::now().date();
    dtHistoricoInicial->setDate(hoje.addDays(-365));
    dtHistoricoFinal->setDate(hoje);
}

void TF_Historico_Cliente_Detalhe::abreHistoricoAlteracao() {
    Q_Historico_Alteracao.close();
    Q_Historico_Alteracao.paramByName(QStringLiteral("COD_CLIENTE"))
        .setValue(campoLista("CODIGO_CLIENTE"));
    Q_Historico_Alteracao.paramByName(QStringLiteral("DATA_INICIAL"))
        .setAsDate(dtHistoricoInicial->date());
    Q_Historico_Alteracao.paramByName(QStringLiteral("DATA_FINAL"))
        .setAsDate(dtHistoricoFinal->date());
    Q_Historico_Alteracao.open();
}

void TF_Historico_Cliente_Detalhe::B_FiltroHistoricoClick() {
    if (dtHistoricoInicial->isBlank() || dtHistoricoFinal->isBlank()) {
        plat::messageDlg(QStringLiteral("A Data não pode estar vazia!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return;
    }
    abreHistoricoAlteracao();
}

// ------------------------------------------------------------ history tabs

namespace {

const QString kValorHistAbas = QStringLiteral("##,###,##0.00");

void formataHistAbas(plat::DataSet& d, std::initializer_list<const char*> campos,
                     const QString& formato) {
    for (const char* c : campos)
        if (plat::Field* f = d.findField(QLatin1String(c)))
            f->setDisplayFormat(formato);
}

plat::DBGrid* gradeHistAbas(const QString& nome, QWidget* pai, plat::DataSource* fonte,
                            std::vector<plat::GridColumn> colunas, bool ordena = true) {
    auto* g = new plat::DBGrid(nome, pai);
    g->setColumns(std::move(colunas));
    g->setDataSource(fonte);
    g->setReadOnly(true);
    if (ordena)
        g->onTitleClick = [](plat::DBGrid& grade, const plat::GridColumn& c) {
            forms::CliqueTituloColuna(grade, c);
        };
    return g;
}

// Cells of a row without moving the dataset's cursor.
plat::Value celulaHistAbas(const plat::DataSet& d, int row, const char* campo) {
    const plat::Field* f = d.findField(QLatin1String(campo));
    return f ? d.valueAt(row, f->index()) : plat::Value();
}

}  // namespace

void TF_Historico_Cliente_Detalhe::montaAbasHistorico() {
    using plat::GridColumn;
    Q_Pedido.setName(QStringLiteral("Q_Pedido"));
    Q_Pedido.sql().setText(histsql::pedido());
    Q_Pedido.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(d, {"VALOR"}, kValorHistAbas);
        formataHistAbas(d, {"QUANTIDADE_TOTAL"}, QStringLiteral("###,###,##0"));
        formataHistAbas(d, {"PESO_BRUTO"}, QStringLiteral("###,###,##0.00"));
    };
    Q_Pedido.afterScroll = [this](plat::DataSet& d) {
        B_Detalhes_Itens_Notas->setEnabled(d.active() && !d.isEmpty());
    };
    Q_Produtos.setName(QStringLiteral("Q_Produtos"));
    Q_Produtos.sql().setText(histsql::produtos());
    Q_Titulo.setName(QStringLiteral("Q_Titulo"));
    Q_Titulo.sql().setText(histsql::titulo());
    Q_Titulo.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(d,
                        {"VALOR", "VALOR_RECEBIDO", "VALOR_ATUALIZADO", "VALOR_ABERTO",
                         "VALOR_TOTAL_TITULO", "TOTAL_ABERTO"},
                        kValorHistAbas);
        formataHistAbas(d, {"QUANTIDADE_TITULO"}, QStringLiteral("##,###,##0"));
    };
    Q_Titulo_Estat.setName(QStringLiteral("Q_Titulo_Estat"));
    Q_Titulo_Estat.sql().setText(histsql::tituloEstatistica());
    Q_Cheque_Estat.setName(QStringLiteral("Q_Cheque_Estat"));
    Q_Cheque_Estat.sql().setText(histsql::chequeEstatistica());
    Q_DadosCredito.setName(QStringLiteral("Q_DadosCredito"));
    Q_DadosCredito.sql().setText(histsql::dadosCredito());
    Q_Rede.setName(QStringLiteral("Q_Rede"));
    Q_Rede.sql().setText(histsql::rede());
    Q_Rede.afterOpen = [this](plat::DataSet& d) { B_DetalhesRede->setEnabled(!d.isEmpty()); };
    Q_Representante.setName(QStringLiteral("Q_Representante"));
    Q_Representante.sql().setText(histsql::representante());
    Q_Proprietario.setName(QStringLiteral("Q_Proprietario"));
    Q_Proprietario.sql().setText(histsql::proprietario());
    Q_Proprietario.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(d, {"PERCENTUAL"}, kValorHistAbas);
    };

    auto* lf = new QVBoxLayout(tsFaturamento);
    grdPedido = gradeHistAbas(
        QStringLiteral("grdPedido"), tsFaturamento, &DS_Pedido,
        {GridColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Número Pedido"), 90),
         GridColumn(QStringLiteral("NOTA_FISCAL"), QStringLiteral("Nota Fiscal"), 80),
         GridColumn(QStringLiteral("DATA_FATURAMENTO"), QStringLiteral("Data Faturamento"), 100),
         GridColumn(QStringLiteral("QUANTIDADE_TOTAL"), QStringLiteral("Quantidade"), 80),
         GridColumn(QStringLiteral("PESO_BRUTO"), QStringLiteral("Peso"), 90),
         GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100),
         GridColumn(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 90),
         GridColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 70),
         GridColumn(QStringLiteral("NUMERO_NOTA_ENTRADA"), QStringLiteral("Nota Devolução"), 90)});
    grdPedido->onDblClick = [this](QWidget&) { B_Detalhes_Itens_NotasClick(); };
    lf->addWidget(grdPedido);
    B_Detalhes_Itens_Notas->onClick = [this](QWidget&) { B_Detalhes_Itens_NotasClick(); };
    bt_Grafico->onClick = [this](QWidget&) { bt_GraficoClick(); };

    auto* lp = new QVBoxLayout(tsProdutos);
    grdProdutos =
        gradeHistAbas(QStringLiteral("grdProdutos"), tsProdutos, &DS_Produtos,
                      {GridColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 80),
                       GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320),
                       GridColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90)});
    grdProdutos->onKeyPress = [this](QWidget&, QChar& k) {
        frame::LocalizaIncrementalGrid(grdProdutos, k);
    };
    lp->addWidget(grdProdutos);

    montaTitulos();
    montaEstatisticas();

    auto* lr = new QVBoxLayout(tsRede);
    auto* cab = new QHBoxLayout;
    lbMatriz = new plat::Label(QStringLiteral("lbMatriz"), QStringLiteral("Matriz"), tsRede);
    cab->addWidget(lbMatriz);
    auto* txMatriz = new plat::DBText(QStringLiteral("txRazaoSocialMatriz"), tsRede);
    txMatriz->setDataField(&DS_Rede, QStringLiteral("RAZAO_SOCIAL_MATRIZ"));
    cab->addWidget(txMatriz, 1);
    B_DetalhesRede =
        new plat::SpeedButton(QStringLiteral("B_DetalhesRede"), QStringLiteral("Detalhes"), tsRede);
    B_DetalhesRede->setVisible(false);
    B_DetalhesRede->setEnabled(false);
    cab->addWidget(B_DetalhesRede);
    lr->addLayout(cab);
    grdRede = gradeHistAbas(
        QStringLiteral("grdRede"), tsRede, &DS_Rede,
        {GridColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código Cliente"), 90),
         GridColumn(QStringLiteral("CGC"), QStringLiteral("CNPJ"), 130),
         GridColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 280),
         GridColumn(QStringLiteral("NOME_FANTASIA"), QStringLiteral("Nome Fantasia"), 200)});
    lr->addWidget(grdRede);

    auto* la = new QVBoxLayout(tsAgentes);
    grdRepresentante = gradeHistAbas(
        QStringLiteral("grdRepresentante"), tsAgentes, &DS_Representante,
        {GridColumn(QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("Código"), 80),
         GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 320)},
        false);
    la->addWidget(grdRepresentante);

    auto* ls = new QVBoxLayout(tsSocios);
    grdProprietario = gradeHistAbas(
        QStringLiteral("grdProprietario"), tsSocios, &DS_Proprietario,
        {GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 280),
         GridColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 120),
         GridColumn(QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual"), 90),
         GridColumn(QStringLiteral("DATA_ENTRADA"), QStringLiteral("Data Entrada"), 90)},
        false);
    ls->addWidget(grdProprietario);
}

void TF_Historico_Cliente_Detalhe::montaTitulos() {
    using plat::GridColumn;
    auto* gt = new QGridLayout(tsTitulos);
    auto* filtros = new QHBoxLayout;
    ckLiquidados =
        new plat::CheckBox(QStringLiteral("ckLiquidados"), QStringLiteral("Liquidados"), tsTitulos);
    ckAbertos =
        new plat::CheckBox(QStringLiteral("ckAbertos"), QStringLiteral("Em Aberto"), tsTitulos);
    ckLiquidados->setChecked(true);
    ckAbertos->setChecked(true);
    ckAtrasados =
        new plat::CheckBox(QStringLiteral("ckAtrasados"), QStringLiteral("Atrasados"), tsTitulos);
    edAtrasoInicial = new frame::TNumEdit(QStringLiteral("edAtrasoInicial"), tsTitulos);
    edAtrasoFinal = new frame::TNumEdit(QStringLiteral("edAtrasoFinal"), tsTitulos);
    for (frame::TNumEdit* e : {edAtrasoInicial, edAtrasoFinal})
        e->setDecimals(0);
    lbAtrasoAte = new plat::Label(QStringLiteral("lbAtrasoAte"), QStringLiteral("até"), tsTitulos);
    B_Comentario = new plat::SpeedButton(QStringLiteral("B_Comentario"),
                                         QStringLiteral("Comentário"), tsTitulos);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ckLiquidados, ckAbertos, ckAtrasados, edAtrasoInicial,
                                         lbAtrasoAte, edAtrasoFinal, B_Comentario})
        filtros->addWidget(w);
    filtros->addStretch(1);
    gt->addLayout(filtros, 0, 0, 1, 4);
    ckLiquidados->onClick = [this](QWidget&) { ckLiquidadosClick(); };
    ckAbertos->onClick = [this](QWidget&) { ckLiquidadosClick(); };
    ckAtrasados->onClick = [this](QWidget&) { ckAtrasadosClick(); };
    B_Comentario->onClick = [this](QWidget&) { B_ComentarioClick(); };
    grdTitulos = gradeHistAbas(
        QStringLiteral("grdTitulos"), tsTitulos, &DS_Titulo,
        {GridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40),
         GridColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 85),
         GridColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 70),
         GridColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Título"), 100),
         GridColumn(QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 80),
         GridColumn(QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("Representante"), 90),
         GridColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 85),
         GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100),
         GridColumn(QStringLiteral("DATA_BAIXA"), QStringLiteral("Data Liquidação"), 95),
         GridColumn(QStringLiteral("VALOR_RECEBIDO"), QStringLiteral("Valor Recebido"), 100),
         GridColumn(QStringLiteral("VALOR_ATUALIZADO"), QStringLiteral("Valor Atualizado"), 100),
         GridColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Esp."), 40),
         GridColumn(QStringLiteral("DESCRICAO_TIPO_BAIXA"), QStringLiteral("Tipo Baixa"), 120),
         GridColumn(QStringLiteral("DATA_DEVOLUCAO"), QStringLiteral("Última Devolução"), 95),
         GridColumn(QStringLiteral("MOTIVO_DEVOLUCAO"), QStringLiteral("Motivo Devolução"), 150),
         GridColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 70)});
    grdTitulos->onCellStyle = [this](int row, const plat::GridColumn& c, plat::CellStyle& s) {
        corTitulo(row, c, s);
    };
    gt->addWidget(grdTitulos, 1, 0, 1, 4);
    auto* totais = new QHBoxLayout;
    totais->addStretch(1);
    totais->addWidget(new plat::Label(QStringLiteral("lbQuantidadeTitulo"),
                                      QStringLiteral("Titulos"), tsTitulos));
    txQuantidadeTitulo = new plat::DBText(QStringLiteral("txQuantidadeTitulo"), tsTitulos);
    txQuantidadeTitulo->setDataField(&DS_Titulo, QStringLiteral("QUANTIDADE_TITULO"));
    totais->addWidget(txQuantidadeTitulo);
    totais->addWidget(new plat::Label(QStringLiteral("lbTotalAberto"),
                                      QStringLiteral("Total em Aberto"), tsTitulos));
    txTotalAberto = new plat::DBText(QStringLiteral("txTotalAberto"), tsTitulos);
    txTotalAberto->setDataField(&DS_Titulo, QStringLiteral("TOTAL_ABERTO"));
    totais->addWidget(txTotalAberto);
    gt->addLayout(totais, 2, 0, 1, 4);
    gt->setColumnStretch(3, 1);
}

void TF_Historico_Cliente_Detalhe::montaEstatisticas() {
    auto* le = new QHBoxLayout(tsEstatisticas);
    // One group of figures: a caption, then a count and a value (either may be absent).
    struct Linha {
        const char* rotulo;
        const char* quantidade;
        const char* valor;
    };
    auto grupo = [&](const char* nome, const char* titulo, plat::DataSource* fonte,
                     std::initializer_list<Linha> linhas) {
        auto* g = new plat::GroupBox(QString::fromLatin1(nome), QString::fromUtf8(titulo),
                                     tsEstatisticas);
        auto* gl = new QGridLayout(g);
        int r = 0;
        for (const Linha& l : linhas) {
            auto* rot =
                new plat::Label(QStringLiteral("lb%1%2").arg(QString::fromLatin1(nome)).arg(r),
                                QString::fromUtf8(l.rotulo), g);
            gl->addWidget(rot, r, 0);
            if (QLatin1String(l.rotulo) == QLatin1String("Maior Acúmulo"))
                lbMaiorAcumulo = rot;
            int col = 1;
            for (const char* campo : {l.quantidade, l.valor}) {
                if (campo) {
                    auto* t =
                        new plat::DBText(QStringLiteral("tx%1_%2").arg(QString::fromLatin1(nome),
                                                                       QString::fromLatin1(campo)),
                                         g);
                    t->setDataField(fonte, QString::fromLatin1(campo));
                    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    gl->addWidget(t, r, col);
                }
                ++col;
            }
            ++r;
        }
        gl->setRowStretch(r, 1);
        le->addWidget(g);
    };
    grupo("gbTitulosEstat", "Títulos", &DS_Titulo_Estat,
          {{"Vencidos", "QTDE_VENCIDO", "VALOR_VENCIDO"},
           {"À Vencer", "QTDE_A_VENCER", "VALOR_A_VENCER"},
           {"Vincendos", "QTDE_VINCENDO", "VALOR_VINCENDO"},
           {"Total em Aberto", "QTDE_ABERTO", "VALOR_ABERTO"},
           {"Com Atraso", "QTDE_ATRASO", "VALOR_ATRASO"},
           {"Em dia", "QTDE_EM_DIA", "VALOR_EM_DIA"},
           {"Antecipados", "QTDE_ANTECIPADO", "VALOR_ANTECIPADO"},
           {"Total Recebidos", "QTDE_RECEBIDO", "VALOR_RECEBIDO"},
           {"Média Atraso", nullptr, "MEDIA_ATRASO"}});
    grupo("gbChequesEstat", "Cheques", &DS_Cheque_Estat,
          {{"Vencidos", "QTDE_VENCIDO", "VALOR_VENCIDO"},
           {"À Vencer", "QTDE_A_VENCER", "VALOR_A_VENCER"},
           {"Total em Aberto", "QTDE_ABERTO", "VALOR_ABERTO"},
           {"Com Atraso", "QTDE_ATRASO", "VALOR_ATRASO"},
           {"Em dia", "QTDE_EM_DIA", "VALOR_EM_DIA"},
           {"Antecipados", "QTDE_ANTECIPADO", "VALOR_ANTECIPADO"},
           {"Total Recebidos", "QTDE_RECEBIDO", "VALOR_RECEBIDO"},
           {"Média Atraso", nullptr, "MEDIA_ATRASO"}});
    grupo("gbDadosCredito", "Situação de Crédito", &DS_DadosCredito,
          {{"Cliente desde", nullptr, "DATA_CADASTRO"},
           {"Situação", nullptr, "SITUACAO"},
           {"Limite de Crédito", nullptr, "LIMITE_CREDITO"},
           {"Vencido", nullptr, "VENCIDO"},
           {"Vincendo", nullptr, "VINCENDO"},
           {"A Vencer", nullptr, "A_VENCER"},
           {"Limite Disponível", nullptr, "LIMITE_DISPONIVEL"},
           {"Maior Compra", "DATA_MAIOR_COMPRA", "MAIOR_COMPRA"},
           {"Última Compra", "DATA_ULTIMA_COMPRA", "VALOR_ULTIMA_COMPRA"},
           {"Maior Acúmulo", "DATA_ACUMULO", "VALOR_ACUMULO"},
           {"Média Atraso", nullptr, "MEDIA_ATRASO"},
           {"Maior Atraso", nullptr, "MAIOR_ATRASO"}});
    const auto formatos = [](plat::DataSet& d, const QString& valor) {
        formataHistAbas(d,
                        {"VALOR_VENCIDO", "VALOR_A_VENCER", "VALOR_VINCENDO", "VALOR_ABERTO",
                         "VALOR_ATRASO", "VALOR_EM_DIA", "VALOR_ANTECIPADO", "VALOR_RECEBIDO"},
                        valor);
        formataHistAbas(d,
                        {"QTDE_VENCIDO", "QTDE_A_VENCER", "QTDE_VINCENDO", "QTDE_ABERTO",
                         "QTDE_ATRASO", "QTDE_EM_DIA", "QTDE_ANTECIPADO", "QTDE_RECEBIDO"},
                        QStringLiteral("###,###,##0"));
        formataHistAbas(d, {"MEDIA_ATRASO"}, QStringLiteral("##,###,##0.##"));
    };
    Q_Titulo_Estat.afterOpen = [formatos](plat::DataSet& d) { formatos(d, kValorHistAbas); };
    Q_Cheque_Estat.afterOpen = [formatos](plat::DataSet& d) {
        formatos(d, QStringLiteral(",0.00"));
    };
    Q_DadosCredito.afterOpen = [](plat::DataSet& d) {
        formataHistAbas(
            d,
            {"LIMITE_CREDITO", "VENCIDO", "VINCENDO", "A_VENCER", "LIMITE_DISPONIVEL",
             "MAIOR_COMPRA", "VALOR_ULTIMA_COMPRA", "VALOR_ACUMULO", "VALOR_MAIOR_ACUMULO"},
            QStringLiteral(",0.00"));
        formataHistAbas(d, {"MEDIA_ATRASO"}, QStringLiteral("##,###,##0.##"));
    };
}

void TF_Historico_Cliente_Detalhe::fechaAbasHistorico() {
    for (plat::Query* q : {&Q_Pedido, &Q_Titulo, &Q_Produtos, &Q_Titulo_Estat})
        q->close();
}

void TF_Historico_Cliente_Detalhe::abreAbaHistorico(bool forcar) {
    plat::TabSheet* aba = PageControl1->activePage();
    const auto foco = [](plat::DBGrid* g) {
        if (g->isVisible())
            g->setFocus();
    };
    const auto periodo = [this](plat::Query& q) {
        q.paramByName(QStringLiteral("DATA_INI")).setAsDate(dtInicial->date());
        q.paramByName(QStringLiteral("DATA_FIM")).setAsDate(dtFinal->date());
    };
    const plat::Value cliente = campoLista("CODIGO_CLIENTE");
    if (aba == tsFaturamento || aba == tsProdutos || aba == tsTitulos) {
        plat::Query& q = aba == tsFaturamento ? Q_Pedido
                         : aba == tsProdutos  ? Q_Produtos
                                              : Q_Titulo;
        if (q.active() && !forcar)
            return;
        q.close();
        periodo(q);
        if (aba == tsTitulos) {
            const auto marca = [&q](const char* p, bool ligado) {
                q.paramByName(QLatin1String(p)).setAsInteger(ligado ? 1 : 0);
            };
            marca("LIQUIDADOS", ckLiquidados->isChecked());
            marca("ABERTOS", ckAbertos->isChecked());
            marca("ATRASADOS", ckAtrasados->isChecked());
            q.paramByName(QStringLiteral("DIA_INICIAL"))
                .setAsInteger(int(edAtrasoInicial->Value()));
            q.paramByName(QStringLiteral("DIA_FINAL")).setAsInteger(int(edAtrasoFinal->Value()));
        }
        q.open();
        foco(aba == tsFaturamento ? grdPedido : aba == tsProdutos ? grdProdutos : grdTitulos);
    } else if (aba == tsEstatisticas) {
        if (Q_Titulo_Estat.active() && !forcar)
            return;
        for (plat::Query* q : {&Q_Titulo_Estat, &Q_Cheque_Estat, &Q_DadosCredito})
            q->close();
        for (plat::Query* q : {&Q_Titulo_Estat, &Q_Cheque_Estat}) {
            periodo(*q);
            q->open();
        }
        Q_DadosCredito.paramByName(QStringLiteral("PROCESSA_MAIOR_EXPOSICAO"))
            .setAsInteger(int(parametroVendas("PROCESSA_MAIOR_EXPOSICAO")));
        Q_DadosCredito.open();
    } else if (aba == tsAgentes || aba == tsSocios) {
        plat::Query& q = aba == tsAgentes ? Q_Representante : Q_Proprietario;
        q.close();
        q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
        q.open();
        if (aba == tsSocios)
            foco(grdProprietario);
    }
}

void TF_Historico_Cliente_Detalhe::abreRede() {
    if (Q_Rede.active() && !Q_Rede.isEmpty())
        return;
    if (MainTable && MainTable->state() == plat::DataSet::State::Insert)
        return;
    QString matriz = campoLista("CGC_MATRIZ").toString();
    if (matriz.trimmed().isEmpty())
        matriz = campoLista("CGC").toString();
    Q_Rede.close();
    Q_Rede.paramByName(QStringLiteral("MATRIZ")).setAsString(matriz);
    Q_Rede.open();
    lbMatriz->setCaption(QStringLiteral("Matriz ") + matriz);
}

void TF_Historico_Cliente_Detalhe::ckLiquidadosClick() {
    Q_Titulo.close();
    if (PageControl1->activePage() == tsTitulos)
        abreAbaHistorico(true);
}

void TF_Historico_Cliente_Detalhe::ckAtrasadosClick() {
    const bool ver = ckAtrasados->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edAtrasoInicial, lbAtrasoAte, edAtrasoFinal})
        w->setVisible(ver);
}

void TF_Historico_Cliente_Detalhe::corTitulo(int row, const plat::GridColumn& column,
                                             plat::CellStyle& style) {
    if (!Q_Titulo.active())
        return;
    const QModelIndex atual = grdTitulos->currentIndex();
    const bool selecionada = grdTitulos->hasFocus() && atual.isValid() && atual.row() == row &&
                             grdTitulos->selectedField() &&
                             grdTitulos->selectedField()->fieldName() == column.fieldName;
    const bool baixado = !celulaHistAbas(Q_Titulo, row, "DATA_BAIXA").isNull();
    const bool devolvido = !celulaHistAbas(Q_Titulo, row, "DATA_DEVOLUCAO").isNull();
    if (selecionada)
        style.foreground = Qt::white;
    else if (devolvido)
        style.foreground = baixado ? QColor(Qt::blue) : QColor(Qt::red);
    else
        style.foreground = Qt::black;
    const plat::Value venc = celulaHistAbas(Q_Titulo, row, "DATA_VENCIMENTO");
    const bool vencido = !baixado && !venc.isNull() && venc.toDateTime().date() < DataConsole;
    if (column.fieldName == QLatin1String("DATA_VENCIMENTO"))
        style.background = vencido ? QColor(255, 74, 74) : QColor(117, 185, 185);
    else if (column.fieldName == QLatin1String("VALOR"))
        style.background = vencido ? QColor(255, 128, 128) : QColor(170, 213, 213);
}

void TF_Historico_Cliente_Detalhe::B_Detalhes_Itens_NotasClick() {
    if (!Q_Pedido.active() || Q_Pedido.isEmpty())
        return;
    auto* notas = plat::Form::create<TF_Historico_Cliente_Detalhe_Notas>();
    F_Historico_Cliente_Detalhe_Notas = notas;
    const LiberaHist libera{notas};
    notas->Q_Itens_Nota.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .setValue(Q_Pedido.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value());
    notas->showModal();
    F_Historico_Cliente_Detalhe_Notas = nullptr;
}

void TF_Historico_Cliente_Detalhe::B_ComentarioClick() {
    if (!Q_Titulo.active() || Q_Titulo.isEmpty())
        return;
    auto* c = plat::Form::create<TF_Consulta_Titulo_Receber_Comentarios_Historico>(this);
    const LiberaHist libera{c};
    c->Q_Comentarios.paramByName(QStringLiteral("TIPO"))
        .setAsString(Q_Titulo.fieldByName(QStringLiteral("TIPO")).asString());
    c->Q_Comentarios.paramByName(QStringLiteral("CHAVE"))
        .setValue(Q_Titulo.fieldByName(QStringLiteral("CHAVE")).value());
    c->showModal();
}

QString TF_Historico_Cliente_Detalhe::periodoGrafico() const {
    return QStringLiteral("Cliente: ") + campoLista("RAZAO_SOCIAL").toString() +
           QStringLiteral(" - Periodo: ") +
           dtInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
           dtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

void TF_Historico_Cliente_Detalhe::bt_GraficoClick() {
    plat::TabSheet* aba = PageControl1->activePage();
    if (aba == tsProdutos) {
        auto* g = plat::Form::create<TF_Grafico_Produto>(this);
        const LiberaHist libera{g};
        g->setProdutos(Q_Produtos);
        g->DBChart1->title = periodoGrafico();
        g->showModal();
    } else if (aba == tsFaturamento) {
        auto* g = plat::Form::create<TF_Grafico_Pedido>(this);
        const LiberaHist libera{g};
        g->Q_Grafico.paramByName(QStringLiteral("EMPRESA")).setValue(v_DEFAULT_COMPANY);
        g->Q_Grafico.paramByName(QStringLiteral("DATA_INI")).setAsDate(dtInicial->date());
        g->Q_Grafico.paramByName(QStringLiteral("DATA_FIM")).setAsDate(dtFinal->date());
        g->DBChart1->title = periodoGrafico();
        g->showModal();
    }
}

// ------------------------------------------------------- blocking and releasing

namespace {

const char* const kBloqueioHist =
    R"(SELECT /*PRG# 4436*/ H.ID_HISTORICO_BLOQUEIO, H.DATA, H.MOTIVO,
       CASE WHEN H.TIPO = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END TIPO, H.USUARIO,
       CASE WHEN S.SEQUENCIAL_SITUACAO_CLIENTE IS NOT NULL
            THEN S.CODIGO_SITUACAO || ' - ' || S.DESCRICAO END SITUACAO_ANTERIOR,
       SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO
  FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = H.SEQUENCIAL_SITUACAO_ANTERIOR
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC)";

// The latest row decides: latest date, then the greatest id.
const char* const kVerificaBloqueioHist =
    R"(SELECT /*PRG# 4436*/ H.TIPO, H.MOTIVO, H.TIPO_MOTIVO
  FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC
 LIMIT 1)";

// Open titles overdue of the network's other clients that block by
// themselves; a cheque title counts only when no agent of the title or of the
// client's own party is paid by the receipt.
const char* const kTitulosVencidosRedeHist =
    R"(SELECT /*PRG# 4436*/ COUNT(*) TITULOSVENCIDOSREDE
  FROM TALDA_FIN.TITULO_RECEBER T
  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  JOIN TALDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
 WHERE C.CGC_MATRIZ = :CGC_MATRIZ
   AND C.CODIGO_CLIENTE <> :CODIGO_CLIENTE
   AND T.DATA_BAIXA IS NULL
   AND T.DATA_VENCIMENTO < DATE_TRUNC('day', LOCALTIMESTAMP)
   AND C.BLOQUEIO_AUTOMATICO = 1
   AND NVL(R.BLOQUEIO_AUTOMATICO, 1) = 1
   AND E.TIPO IN ('CO', 'CA')
   AND (T.NUMERO_TITULO NOT LIKE '%CH%'
        OR NOT EXISTS (SELECT 1 FROM TALDA_FIN.REPRESENTANTE RC
                         JOIN TALDA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RC.ID_TIPO_COMISSAO
                        WHERE TC.COMPOSICAO = 'R'
                          AND (RC.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
                               OR RC.ID_ENTIDADE = C.ID_ENTIDADE))))";

const char* const kChequesDevolvidosRedeHist =
    R"(SELECT /*PRG# 4436*/ COUNT(*) CHEQUESDEVOLVIDOSREDE
  FROM TALDA_FIN.CHEQUE_PRE CH
  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE
 WHERE C.CGC_MATRIZ = :CGC_MATRIZ
   AND C.CODIGO_CLIENTE <> :CODIGO_CLIENTE
   AND CH.DATA_BAIXA IS NULL
   AND EXISTS (SELECT 1 FROM TALDA_FIN.MOVIMENTO_CHEQUE_PRE M
                 JOIN TALDA_FIN.MOTIVO_DEVOLUCAO MD ON MD.CODIGO_MOTIVO_DEVOLUCAO = M.CODIGO_MOTIVO_DEVOLUCAO
                WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE
                  AND M.TIPO = 2 AND MD.BLOQUEIA_CLIENTE = 1))";

const char* const kBloqueioEntidadeHist =
    R"(SELECT /*PRG# 4436*/ H.ID_HISTORICO_BLOQUEIO, H.DATA, T.DESCRICAO TIPO_ENTIDADE, H.MOTIVO,
       CASE WHEN H.TIPO = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END TIPO, H.USUARIO
  FROM TALDA_VEN.HISTORICO_BLOQUEIO_ENTIDADE H
  JOIN TALDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = H.ID_TIPO_ENTIDADE
 WHERE H.ID_ENTIDADE = :ID_ENTIDADE
 ORDER BY H.DATA DESC, T.DESCRICAO)";

const char* const kBloqueioManualHist =
    R"(CALL PKG_CLIENTE.BLOQUEIO_DESBLOQUEIO_MANUAL(:codigo_cliente, :motivo, :tipo_motivo, :tipo,
       :sequencial_situacao_anterior, :codigo_empresa, :sequencial_situacao_atual,
       :desbloquear_com_tit_vencidos, :observacao, :bloqueio_desbloqueio_rede, :vistar_desbloqueio))";

const char* const kDesbloqueioAprovacaoHist =
    R"(CALL PKG_CLIENTE.DESBLOQUEIO_MANUAL_APROVACAO(:codigo_cliente, :motivo, :tipo_motivo,
       :sequencial_situacao_anterior, :codigo_empresa, :sequencial_situacao_atual,
       :desbloquear_com_tit_vencidos, :observacao, :codigo_cliente_limite, :cgc_matriz,
       :motivo_limite, :valor_solicitado))";

plat::Value sequencialSituacaoBloq(const QString& codigo) {
    if (codigo.trimmed().isEmpty())
        return {};
    return frame::LookupValue(QStringLiteral("TALDA_FIN.SITUACAO_CLIENTE"),
                              QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"),
                              QStringLiteral("CODIGO_SITUACAO"), QString(), codigo.trimmed());
}

// The server's work ends with the session's commit.
void executaBloqueioHist(plat::Query& q) {
    q.execSql();
    if (bancoHist().inTransaction())
        bancoHist().commit();
}

// The grid a tab already holds (made with the tabs), or a new one; the tab's
// own controls, when given, go above it.
plat::DBGrid* gradeDaAbaHistorico(plat::TabSheet* aba, const QString& nome, QWidget* cabeca) {
    auto* grade = aba->findChild<plat::DBGrid*>(nome, Qt::FindDirectChildrenOnly);
    if (!aba->layout())
        new QVBoxLayout(aba);
    if (!grade) {
        grade = new plat::DBGrid(nome, aba);
        aba->layout()->addWidget(grade);
    }
    if (auto* l = qobject_cast<QBoxLayout*>(aba->layout()); l && cabeca)
        l->insertWidget(0, cabeca);
    return grade;
}

}  // namespace

void TF_Historico_Cliente_Detalhe::montaBloqueio() {
    Q_Bloqueio.setName(QStringLiteral("Q_Bloqueio"));
    Q_Bloqueio.sql().setText(QString::fromUtf8(kBloqueioHist));
    Q_Verifica.setName(QStringLiteral("Q_Verifica"));
    Q_Verifica.sql().setText(QString::fromUtf8(kVerificaBloqueioHist));
    Q_TitulosVencidosRede.setName(QStringLiteral("Q_TitulosVencidosRede"));
    Q_TitulosVencidosRede.sql().setText(QString::fromUtf8(kTitulosVencidosRedeHist));
    Q_ChequesDevolvidosRede.setName(QStringLiteral("Q_ChequesDevolvidosRede"));
    Q_ChequesDevolvidosRede.sql().setText(QString::fromUtf8(kChequesDevolvidosRedeHist));
    Q_Bloqueio_Entidade.setName(QStringLiteral("Q_Bloqueio_Entidade"));
    Q_Bloqueio_Entidade.sql().setText(QString::fromUtf8(kBloqueioEntidadeHist));

    gbBloqueio = new plat::GroupBox(QStringLiteral("gbBloqueio"), QStringLiteral("Bloqueios"),
                                    tsCreditoBloqueio);
    auto* l = new QVBoxLayout(gbBloqueio);
    auto* botoes = new QHBoxLayout;
    b_bloquear = new plat::SpeedButton(QStringLiteral("b_bloquear"),
                                       QStringLiteral("&Bloquear / Inativar"), gbBloqueio);
    botoes->addWidget(b_bloquear);
    botoes->addStretch(1);
    l->addLayout(botoes);
    grdBloqueio = new plat::DBGrid(QStringLiteral("grdBloqueio"), gbBloqueio);
    grdBloqueio->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 130),
         plat::GridColumn(QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 200),
         plat::GridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90),
         plat::GridColumn(QStringLiteral("SITUACAO_ANTERIOR"), QStringLiteral("Situação Anterior"),
                          160),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100),
         plat::GridColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 250)});
    grdBloqueio->setDataSource(&DS_Bloqueio);
    grdBloqueio->setReadOnly(true);
    grdBloqueio->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };
    l->addWidget(grdBloqueio, 1);
    tsCreditoBloqueio->layout()->addWidget(gbBloqueio);
    b_bloquear->onClick = [this](QWidget&) { b_bloquearClick(); };

    // The tab already holds its grid; the action goes above it.
    grdBloqueioEntidade =
        gradeDaAbaHistorico(tsBloqueiosEntidades, QStringLiteral("grdBloqueiosEntidades"), nullptr);
    grdBloqueioEntidade->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 130),
         plat::GridColumn(QStringLiteral("TIPO_ENTIDADE"), QStringLiteral("Tipo Entidade"), 150),
         plat::GridColumn(QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 250),
         plat::GridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100)});
    grdBloqueioEntidade->setDataSource(&DS_Bloqueio_Entidade);
    grdBloqueioEntidade->setReadOnly(true);
    b_bloquear_entidade = new plat::SpeedButton(QStringLiteral("b_bloquear_entidade"),
                                                QStringLiteral("B&loquear"), tsBloqueiosEntidades);
    if (auto* le = qobject_cast<QBoxLayout*>(tsBloqueiosEntidades->layout()))
        le->insertWidget(0, b_bloquear_entidade, 0, Qt::AlignLeft);
    b_bloquear_entidade->onClick = [this](QWidget&) { b_bloquear_entidadeClick(); };
}

void TF_Historico_Cliente_Detalhe::mostraBloqueio() {
    Verifica_Bloqueio();
    b_bloquear->setEnabled(permissao("PERMITE_BLOQ_MANUAL_CLIENTE") == 1);
    if (v_utiliza_bloqueio_entidade == 1)
        abreBloqueioEntidade();
    else
        Q_Bloqueio_Entidade.close();
}

void TF_Historico_Cliente_Detalhe::abreBloqueio() {
    Q_Bloqueio.close();
    Q_Bloqueio.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
    Q_Bloqueio.open();
}

void TF_Historico_Cliente_Detalhe::abreBloqueioEntidade() {
    Q_Bloqueio_Entidade.close();
    Q_Bloqueio_Entidade.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(campoLista("ID_ENTIDADE"));
    Q_Bloqueio_Entidade.open();
}

void TF_Historico_Cliente_Detalhe::Verifica_Bloqueio() {
    Q_Verifica.close();
    Q_Verifica.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
    Q_Verifica.open();
    b_bloquear->setText(ultimoBloqueado() ? QStringLiteral("Des&bloquear")
                                          : QStringLiteral("&Bloquear"));
}

bool TF_Historico_Cliente_Detalhe::ultimoBloqueado() const {
    return Q_Verifica.active() && !Q_Verifica.isEmpty() &&
           Q_Verifica.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("B");
}

double TF_Historico_Cliente_Detalhe::ultimoTipoMotivo() const {
    return numeroHist(Q_Verifica, "TIPO_MOTIVO");
}

bool TF_Historico_Cliente_Detalhe::confirmaRedeDesbloqueio(int& comVencidos) {
    comVencidos = 0;
    const QString matriz = campoLista("CGC_MATRIZ").toString().trimmed();
    if (parametroVendas("DESBLOQUEIO_REDE") != 1 ||
        parametroVendas("VALIDAR_EXISTENCIA_TITULOS_VEN") != 1 || matriz.isEmpty())
        return true;
    for (plat::Query* q : {&Q_TitulosVencidosRede, &Q_ChequesDevolvidosRede}) {
        q->close();
        q->paramByName(QStringLiteral("CGC_MATRIZ")).setAsString(matriz);
        q->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
        q->open();
    }
    if (numeroHist(Q_TitulosVencidosRede, "TITULOSVENCIDOSREDE") == 0 &&
        numeroHist(Q_ChequesDevolvidosRede, "CHEQUESDEVOLVIDOSREDE") == 0)
        return true;
    if (plat::messageDlg(QStringLiteral("Atenção: Existem títulos em atraso ou cheques devolvidos "
                                        "para clientes desta rede.\r\rConfirmar operação?"),
                         plat::MsgType::Confirmation,
                         plat::Btn::Yes | plat::Btn::No) != plat::mrYes)
        return false;
    comVencidos = 1;
    return true;
}

// The situation a release offers: the one the client had before its latest
// block when the company keeps it, else the client's current one.
QString TF_Historico_Cliente_Detalhe::situacaoLiberacao() const {
    const QString atual = Q_Cliente.isEmpty()
                              ? QString()
                              : Q_Cliente.fieldByName(QStringLiteral("CODIGO_SITUACAO")).asString();
    const plat::Value considera =
        frame::ConfigValue(QStringLiteral("CONSIDERA_HISTORICO_ANTERIOR"));
    if (considera.isNull() || considera.toDouble() == 0)
        return atual;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT S.CODIGO_SITUACAO FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
                       "  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S\n"
                       "    ON S.SEQUENCIAL_SITUACAO_CLIENTE = H.SEQUENCIAL_SITUACAO_ANTERIOR\n"
                       " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                       " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

void TF_Historico_Cliente_Detalhe::b_bloquearClick() {
    if (!b_bloquear->isEnabled() || !Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    const double tipoMotivo = ultimoTipoMotivo();
    const bool aprovacao =
        parametroVendas("ATIVAR_CONTROLE_ANALI_CREDITO") == 1 &&
        ((tipoMotivo == 4 && parametroVendas("APROVAR_DESBLOQUEIO_INATIVOS") == 2) ||
         (tipoMotivo == 2 && parametroVendas("APROVAR_DESBLOQ_INADIMPLENTE") == 2));
    if (!aprovacao) {
        bloqueioMotivo();
        return;
    }
    int comVencidos = 0;
    if (!confirmaRedeDesbloqueio(comVencidos))
        return;
    desbloqueioAprovacao(comVencidos);
}

void TF_Historico_Cliente_Detalhe::desbloqueioAprovacao(int comVencidos) {
    auto* d = plat::Form::create<TF_Historico_Cliente_Detalhe_Desbloqueio_Manual>(nullptr);
    const LiberaHist libera{d};
    d->Edt_Motivo->clear();
    d->Q_Motivos.close();
    d->Q_Motivos.open();
    if (!d->Q_Motivos.isEmpty())
        d->CbBloqueioCliente->setKeyValue(
            d->Q_Motivos.fieldByName(QStringLiteral("CODIGO_BLOQUEIO")).value());
    d->Edt_Motivo->setText(d->CbBloqueioCliente->currentText());
    d->CbBloqueioCliente->setEnabled(false);
    d->Edt_Motivo->setEnabled(false);

    const plat::DataSet& c = Q_Cliente;
    auto valor = [&c](const char* campo) {
        const plat::Field& f = c.fieldByName(QLatin1String(campo));
        return f.isNull() ? plat::Currency() : f.asCurrency();
    };
    const plat::Currency pendente = valor("VALOR_SOLICITADO_DM");
    const QString matrizCliente =
        c.fieldByName(QStringLiteral("CODIGO_CLIENTE_MATRIZ")).asString().trimmed();
    const bool temPendente = pendente > plat::Currency();
    if (!matrizCliente.isEmpty()) {
        d->Edt_LimiteSolicitado->setValue(temPendente ? pendente : valor("LIMITE_CREDITO_MATRIZ"));
        d->Lbl_LimiteAguardandoAprovacao->setCaption(
            QStringLiteral("Aguardando Aprovação (Rede de Lojas)"));
    } else {
        d->Edt_LimiteSolicitado->setValue(temPendente ? pendente : valor("LIMITE_CREDITO"));
        d->Lbl_LimiteAguardandoAprovacao->setCaption(QStringLiteral("Aguardando Aprovação"));
    }
    d->Lbl_LimiteAguardandoAprovacao->setVisible(temPendente);
    d->Edt_LimiteSolicitado->setEnabled(!temPendente);
    d->Edt_Situacao->setText(situacaoLiberacao());
    d->Edt_SituacaoExit();
    if (d->showModal() != plat::mrOk)
        return;

    const QString situacao = d->Edt_Situacao->text().trimmed();
    plat::Query q;
    q.sql().setText(QString::fromUtf8(kDesbloqueioAprovacaoHist));
    auto p = [&q](const char* nome) -> plat::Param& { return q.paramByName(QLatin1String(nome)); };
    p("codigo_cliente").setValue(campoLista("CODIGO_CLIENTE"));
    p("motivo").setAsString(d->Edt_Motivo->text());
    p("tipo_motivo").setValue(d->CbBloqueioCliente->keyValue());
    p("sequencial_situacao_anterior")
        .setValue(
            sequencialSituacaoBloq(c.fieldByName(QStringLiteral("CODIGO_SITUACAO")).asString()));
    p("codigo_empresa").setValue(v_DEFAULT_COMPANY);
    p("sequencial_situacao_atual").setValue(sequencialSituacaoBloq(situacao));
    p("desbloquear_com_tit_vencidos").setAsInteger(comVencidos);
    p("observacao").setAsString(d->edtObservacao->text().trimmed());
    p("codigo_cliente_limite")
        .setValue(matrizCliente.isEmpty()
                      ? campoLista("CODIGO_CLIENTE")
                      : c.fieldByName(QStringLiteral("CODIGO_CLIENTE_MATRIZ")).value());
    p("cgc_matriz").setAsString(c.fieldByName(QStringLiteral("CGC_MATRIZ")).asString());
    p("motivo_limite")
        .setAsString(QStringLiteral("Cliente ") +
                     (Q_Verifica.isEmpty()
                          ? QString()
                          : Q_Verifica.fieldByName(QStringLiteral("MOTIVO")).asString()));
    p("valor_solicitado").setAsCurrency(d->Edt_LimiteSolicitado->value());
    executaBloqueioHist(q);
    abreBloqueio();
    gravaSituacaoBloqueio(situacao, true);
}

void TF_Historico_Cliente_Detalhe::bloqueioMotivo() {
    const bool bloqueio = !ultimoBloqueado();
    auto* d = plat::Form::create<TF_Motivo_Bloqueio_Cliente>(nullptr);
    const LiberaHist libera{d};
    const QString atual = Q_Cliente.fieldByName(QStringLiteral("CODIGO_SITUACAO")).asString();
    d->Q_Motivos.close();
    d->Q_Motivos.open();
    d->v_tipo = bloqueio ? QStringLiteral("B") : QStringLiteral("D");
    d->cbBloqueioCliente->setKeyValue(plat::Value(qint64(bloqueio ? 1 : 0)));
    d->SetSituacaoAtual(bloqueio ? atual : situacaoLiberacao());
    if (d->showModal() != plat::mrOk)
        return;

    const double tipoMotivo = ultimoTipoMotivo();
    const bool analise = parametroVendas("ATIVAR_CONTROLE_ANALI_CREDITO") == 1;
    QString motivo = d->edit_motivo->text();
    plat::Value vistar;
    if (tipoMotivo == 2 && analise && parametroVendas("APROVAR_DESBLOQ_INADIMPLENTE") == 1) {
        motivo = QStringLiteral("Cliente Bloqueado");
        vistar = plat::Value(qint64(1));
    } else if (tipoMotivo == 4 && analise && parametroVendas("APROVAR_DESBLOQUEIO_INATIVOS") == 1) {
        motivo = QStringLiteral("Cliente Inativo");
        vistar = plat::Value(qint64(1));
    }
    int comVencidos = 0;
    if (!bloqueio && !confirmaRedeDesbloqueio(comVencidos))
        return;
    const QString situacao = d->edit_situacao->text().trimmed();
    plat::Query q;
    q.sql().setText(QString::fromUtf8(kBloqueioManualHist));
    auto p = [&q](const char* nome) -> plat::Param& { return q.paramByName(QLatin1String(nome)); };
    p("codigo_cliente").setValue(campoLista("CODIGO_CLIENTE"));
    p("motivo").setAsString(motivo);
    p("tipo_motivo").setValue(d->cbBloqueioCliente->keyValue());
    p("tipo").setAsString(bloqueio ? QStringLiteral("B") : QStringLiteral("D"));
    p("sequencial_situacao_anterior").setValue(sequencialSituacaoBloq(atual));
    p("codigo_empresa").setValue(v_DEFAULT_COMPANY);
    p("sequencial_situacao_atual").setValue(sequencialSituacaoBloq(situacao));
    p("desbloquear_com_tit_vencidos").setAsInteger(comVencidos);
    p("observacao").setAsString(d->edtObservacao->text().trimmed());
    p("bloqueio_desbloqueio_rede").setAsInteger(d->cxCheckBox1->isChecked() ? 1 : 0);
    p("vistar_desbloqueio").setValue(vistar);
    executaBloqueioHist(q);
    abreBloqueio();
    gravaSituacaoBloqueio(situacao, false);
}

void TF_Historico_Cliente_Detalhe::gravaSituacaoBloqueio(const QString& situacao, bool zeraLimite) {
    if (!Q_Cliente.editing())
        Q_Cliente.edit();
    Q_Cliente.fieldByName(QStringLiteral("CODIGO_SITUACAO")).setAsString(situacao);
    if (zeraLimite)
        Q_Cliente.fieldByName(QStringLiteral("LIMITE_CREDITO")).setAsFloat(0);
    edtSituacaoClienteExit();
    // The package has just written these; the rest must still be as read.
    QStringList escritosPeloPacote{QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE")};
    if (zeraLimite)
        escritosPeloPacote << QStringLiteral("LIMITE_CREDITO");
    gravaCliente(escritosPeloPacote);
    Verifica_Bloqueio();
}

void TF_Historico_Cliente_Detalhe::b_bloquear_entidadeClick() {
    auto* d = plat::Form::create<TF_Historico_Cliente_Detalhe_Bloqueio_Entidade>(this);
    const LiberaHist libera{d};
    d->AbreTipos(campoLista("ID_ENTIDADE"));
    if (d->showModal() != plat::mrOk)
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.HISTORICO_BLOQUEIO_ENTIDADE\n"
        "       (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, ID_ENTIDADE, ID_TIPO_ENTIDADE)\n"
        "VALUES (NEXTVAL('talda_ven.sq_historico_bloqueio_entidade'), SYSDATE(), :MOTIVO, :TIPO,\n"
        "        :ID_ENTIDADE, :ID_TIPO_ENTIDADE)"));
    q.paramByName(QStringLiteral("MOTIVO")).setAsString(d->edMotivo->text());
    q.paramByName(QStringLiteral("TIPO"))
        .setAsString(d->Bloqueado() ? QStringLiteral("D") : QStringLiteral("B"));
    q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(campoLista("ID_ENTIDADE"));
    q.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(d->cbTipoEntidade->keyValue());
    q.execSql();
    abreBloqueioEntidade();
}

// ------------------------------------------- occurrences, CISP and Serasa

namespace {

const char* const kOcorrenciaHist =
    R"(SELECT /*PRG# 4436*/ O.SEQUENCIAL_OCORRENCIA_CLIENTE, O.CODIGO_CLIENTE, O.DATA, O.USUARIO, O.HISTORICO,
       O.DATA_AGENDA, O.TIPO_OCORRENCIA, O.TIPO_CONSULTA, O.NOME_ARQUIVO,
       SUBSTR(O.HISTORICO, 1, 250) HISTORICO_REDUZIDO,
       CASE O.TIPO_CONSULTA WHEN 'E' THEN 'Serasa' WHEN 'S' THEN 'SCI' WHEN 'P' THEN 'SPC'
                            WHEN 'Z' THEN 'Sefaz' WHEN 'O' THEN 'Outras' END DESC_TIPO_CONSULTA
  FROM TALDA_FIN.OCORRENCIA_CLIENTE O
 WHERE O.CODIGO_CLIENTE IN (SELECT I.NUMERO FROM TALDA.CLAUSULA_IN I WHERE I.CHAVE = 1)
   AND (CAST(:TIPO_CONSULTA AS varchar) = 'TODOS' OR O.TIPO_CONSULTA = CAST(:TIPO_CONSULTA AS varchar))
 ORDER BY O.DATA DESC, O.SEQUENCIAL_OCORRENCIA_CLIENTE DESC)";

const char* const kOcorrenciaInsereHist =
    R"(INSERT INTO TALDA_FIN.OCORRENCIA_CLIENTE
       (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, HISTORICO, DATA_AGENDA, TIPO_OCORRENCIA,
        TIPO_CONSULTA, NOME_ARQUIVO, ARQUIVO)
VALUES (:SEQUENCIAL_OCORRENCIA_CLIENTE, :CODIGO_CLIENTE, :DATA, :HISTORICO, :DATA_AGENDA, :TIPO_OCORRENCIA,
        :TIPO_CONSULTA, :NOME_ARQUIVO, ''))";

const char* const kOcorrenciaAlteraHist =
    R"(UPDATE TALDA_FIN.OCORRENCIA_CLIENTE
   SET CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA = :DATA, HISTORICO = :HISTORICO, DATA_AGENDA = :DATA_AGENDA,
       TIPO_OCORRENCIA = :TIPO_OCORRENCIA, TIPO_CONSULTA = :TIPO_CONSULTA, NOME_ARQUIVO = :NOME_ARQUIVO
 WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE)";

const char* const kOcorrenciaExcluiHist =
    R"(DELETE FROM TALDA_FIN.OCORRENCIA_CLIENTE
 WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE)";

const char* const kCispAlertaHist =
    R"(SELECT /*PRG# 4436*/ I.CODIGO_ASSOCIADO, I.CODIGO_ALERTA, A.DESCRICAO, I.DATA_GERACAO, I.SITUACAO,
       CASE WHEN I.SITUACAO = 'I' THEN 'INCLUSÃO' ELSE 'EXCLUSÃO' END SITUACAO1,
       CASE WHEN I.TIPO = 'E' THEN 'EMPRESA' ELSE 'SÓCIO' END TIPO
  FROM TALDA_FIN.CISP_ALERTA_INFORMACAO I
  JOIN TALDA_FIN.CISP_ALERTA A ON A.CODIGO_ALERTA = I.CODIGO_ALERTA
 WHERE I.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND I.SITUACAO IN (CAST(:INCLUSAO AS varchar), CAST(:EXCLUSAO AS varchar))
 ORDER BY I.CODIGO_ASSOCIADO, I.CODIGO_ALERTA, I.DATA_GERACAO DESC)";

const char* const kCarteiraSerasaHist =
    R"(SELECT /*PRG# 4436*/ DISTINCT M.ID_SERASA_MONITORAMENTO, M.DATA_REFERENCIA, M.TIPO_PROCESSAMENTO,
       CASE WHEN M.TIPO_PROCESSAMENTO = 'D' THEN 'Diário' ELSE 'Semanal' END DESC_TIPO_PROCESSAMENTO,
       B.ID_BLOCO_SERASA_MONITORAMENTO, B.INDICADOR_INFORMACAO, B.BLOCO, B.TIPO_INFORMACAO,
       SUBSTR(B.INFORMACAO_BLOCO, 1, 254) INFORMACAO_BLOCO,
       CONCAT(B.ID_BLOCO_SERASA_MONITORAMENTO, ' - ', L.DESCRICAO) GRUPO,
       CONCAT(B.INDICADOR_INFORMACAO, ' - ', DI.DESCRICAO) DESC_INDICADOR_INFORMACAO,
       CONCAT(B.BLOCO, ' - ', L.DESCRICAO) DESC_BLOCO,
       CONCAT(B.TIPO_INFORMACAO, ' - ', DT.DESCRICAO) DESC_TIPO_INFORMACAO
  FROM TALDA_FIN.SERASA_MONITORAMENTO M
  JOIN TALDA_FIN.SERASA_MONITORAMENTO_ITEM I ON I.ID_SERASA_MONITORAMENTO = M.ID_SERASA_MONITORAMENTO
  JOIN TALDA_FIN.BLOCO_SERASA_MONITORAMENTO B ON B.ID_SERASA_MONITORAMENTO_ITEM = I.ID_SERASA_MONITORAMENTO_ITEM
  LEFT JOIN TALDA_FIN.LAYOUT_SERASA_MONITORA L ON L.BLOCO = B.BLOCO
  LEFT JOIN TALDA_FIN.SERASA_MONITORA_DESCRICAO DI
         ON DI.CAMPO = 'INDICADOR_INFORMACAO' AND DI.CODIGO = B.INDICADOR_INFORMACAO
  LEFT JOIN TALDA_FIN.SERASA_MONITORA_DESCRICAO DT
         ON DT.CAMPO = 'TIPO_INFORMACAO' AND DT.CODIGO = B.TIPO_INFORMACAO
 WHERE I.CODIGO_CLIENTE = :codigo_cliente
   AND M.DATA_REFERENCIA >= CAST(:data_ini AS timestamp)
   AND M.DATA_REFERENCIA < CAST(:data_fim AS timestamp) + INTERVAL '1 day'
   AND B.VISUALIZA = 1
 ORDER BY M.DATA_REFERENCIA DESC, B.ID_BLOCO_SERASA_MONITORAMENTO)";

const char* const kCarteiraSerasaDetalheHist =
    R"(SELECT /*PRG# 4436*/ DISTINCT LI.ID_LAYOUT_SERASA_MONITORA_ITEM, LI.ID_LAYOUT_SERASA_MONITORA, LI.CAMPO,
       LI.TIPO, LI.POSICAO_INICIAL, LI.TAMANHO, LI.FORMATO, NVL(LI.DESCRICAO, LI.CAMPO) DESCRICAO
  FROM TALDA_FIN.LAYOUT_SERASA_MONITORA_ITEM LI
  JOIN TALDA_FIN.LAYOUT_SERASA_MONITORA L ON L.ID_LAYOUT_SERASA_MONITORA = LI.ID_LAYOUT_SERASA_MONITORA
  JOIN TALDA_FIN.BLOCO_SERASA_MONITORAMENTO B ON B.BLOCO = L.BLOCO
  JOIN TALDA_FIN.SERASA_MONITORAMENTO_ITEM I ON I.ID_SERASA_MONITORAMENTO_ITEM = B.ID_SERASA_MONITORAMENTO_ITEM
 WHERE B.ID_BLOCO_SERASA_MONITORAMENTO = :id_bloco_serasa_monitoramento
   AND I.CODIGO_CLIENTE = :codigo_cliente
 ORDER BY LI.POSICAO_INICIAL, LI.ID_LAYOUT_SERASA_MONITORA_ITEM)";

const char* const kTiposConsultaOcorr[] = {"TODOS", "E", "S", "P", "Z", "O"};

QString descricaoConsultaOcorr(const QString& tipo) {
    if (tipo == QLatin1String("E"))
        return QStringLiteral("Serasa");
    if (tipo == QLatin1String("S"))
        return QStringLiteral("SCI");
    if (tipo == QLatin1String("P"))
        return QStringLiteral("SPC");
    if (tipo == QLatin1String("Z"))
        return QStringLiteral("Sefaz");
    if (tipo == QLatin1String("O"))
        return QStringLiteral("Outras");
    return {};
}

const QString kNaoExcluiSefaz = QStringLiteral(
    "Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz.");
const QString kErroAnexo = QStringLiteral("Erro ao Abrir o Arquivo! Por favor, anexe novamente!");

// Attachments the desktop may open without asking.
bool documentoAnexo(const QString& nome) {
    static const QStringList tipos = {
        QStringLiteral("txt"),  QStringLiteral("pdf"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
        QStringLiteral("csv"),  QStringLiteral("rtf"), QStringLiteral("odt"),
        QStringLiteral("ods"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("png"),  QStringLiteral("gif"), QStringLiteral("bmp"),
        QStringLiteral("tif"),  QStringLiteral("tiff")};
    return tipos.contains(QFileInfo(nome).suffix().toLower());
}

}  // namespace

void TF_Historico_Cliente_Detalhe::montaOcorrencias() {
    Q_Ocorrencia.setName(QStringLiteral("Q_Ocorrencia"));
    Q_Ocorrencia.sql().setText(QString::fromUtf8(kOcorrenciaHist));
    Q_Ocorrencia.setCachedUpdates(true);
    UPD_Ocorrencia.insertSql().setText(QString::fromUtf8(kOcorrenciaInsereHist));
    UPD_Ocorrencia.modifySql().setText(QString::fromUtf8(kOcorrenciaAlteraHist));
    UPD_Ocorrencia.deleteSql().setText(QString::fromUtf8(kOcorrenciaExcluiHist));
    Q_Ocorrencia.setUpdateObject(&UPD_Ocorrencia);
    Q_Ocorrencia.afterInsert = [this](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
            .setAsInteger(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_ocorrencia_cliente")));
        d.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
        d.fieldByName(QStringLiteral("DATA")).setAsDateTime(frame::ServerNow());
        d.fieldByName(QStringLiteral("TIPO_OCORRENCIA")).setAsInteger(0);
        d.fieldByName(QStringLiteral("TIPO_CONSULTA")).setAsString(QStringLiteral("O"));
    };
    Q_Ocorrencia.beforePost = [](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("HISTORICO_REDUZIDO"))
            .setAsString(d.fieldByName(QStringLiteral("HISTORICO")).asString().left(250));
        d.fieldByName(QStringLiteral("DESC_TIPO_CONSULTA"))
            .setAsString(
                descricaoConsultaOcorr(d.fieldByName(QStringLiteral("TIPO_CONSULTA")).asString()));
    };
    Q_Ocorrencia.beforeDelete = [](plat::DataSet& d) {
        if (d.fieldByName(QStringLiteral("TIPO_CONSULTA")).asString() != QLatin1String("Z"))
            return;
        plat::messageDlg(kNaoExcluiSefaz, plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    };

    auto* cabeca = new QWidget(tsOcorrencias);
    auto* h = new QHBoxLayout(cabeca);
    h->setContentsMargins(0, 0, 0, 0);
    rgFiltroOcorrencia = new plat::RadioGroup(QStringLiteral("rgFiltroOcorrencia"),
                                              QStringLiteral("Filtrar"), cabeca);
    rgFiltroOcorrencia->setItems(
        {QStringLiteral("Todas"), QStringLiteral("Serasa"), QStringLiteral("CSI"),
         QStringLiteral("SPC"), QStringLiteral("SEFAZ"), QStringLiteral("Outras")},
        6);
    rgFiltroOcorrencia->setItemIndex(0);
    h->addWidget(rgFiltroOcorrencia, 1);
    btnArquivo =
        new plat::SpeedButton(QStringLiteral("btnArquivo"), QStringLiteral("&Abrir Anexo"), cabeca);
    h->addWidget(btnArquivo);
    // The tab already holds its grid: the filter goes above it.
    grdOcorrencia = gradeDaAbaHistorico(tsOcorrencias, QStringLiteral("grdOcorrencias"), cabeca);
    grdOcorrencia->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 130),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100),
         plat::GridColumn(QStringLiteral("HISTORICO_REDUZIDO"), QStringLiteral("Histórico"), 380),
         plat::GridColumn(QStringLiteral("DESC_TIPO_CONSULTA"), QStringLiteral("Consulta"), 80),
         plat::GridColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Anexo"), 160)});
    grdOcorrencia->setDataSource(&DS_Ocorrencia);
    grdOcorrencia->setReadOnly(true);
    pmOcorrencia = new plat::PopupMenu(QStringLiteral("pmOcorrencia"), grdOcorrencia);
    pmOcorrencia->addItem(QStringLiteral("Adiciona"), QStringLiteral("Adiciona"), QString(),
                          [this] { plat::guard([this] { b_adicionaClick(); }); });
    pmOcorrencia->addItem(QStringLiteral("Modifica"), QStringLiteral("Modifica"), QString(),
                          [this] { plat::guard([this] { b_modificaClick(); }); });
    pmOcorrencia->addItem(QStringLiteral("Exclui"), QStringLiteral("Exclui"), QString(),
                          [this] { plat::guard([this] { b_excluiClick(); }); });
    plat::attachPopup(grdOcorrencia, pmOcorrencia);
    grdOcorrencia->onDblClick = [this](QWidget&) { b_modificaClick(); };
    rgFiltroOcorrencia->onClick = [this](QWidget&) { Filtra_Ocorrencias(); };
    btnArquivo->onClick = [this](QWidget&) { btnArquivoClick(); };

    auto* dialogo = plat::Form::create<TF_Historico_Cliente_Detalhe_Ocorrencia>(this);
    dialogo->setFonte(&DS_Ocorrencia);
}

void TF_Historico_Cliente_Detalhe::Atualiza_Ocorrencia() {
    Q_Ocorrencia.close();
    const int i = std::clamp(rgFiltroOcorrencia->itemIndex(), 0, 5);
    Q_Ocorrencia.paramByName(QStringLiteral("TIPO_CONSULTA"))
        .setAsString(QString::fromLatin1(kTiposConsultaOcorr[i]));
    Q_Ocorrencia.open();
}

void TF_Historico_Cliente_Detalhe::Filtra_Ocorrencias() {
    Atualiza_Ocorrencia();
}

bool TF_Historico_Cliente_Detalhe::ocorrenciaSefaz() const {
    return Q_Ocorrencia.active() && !Q_Ocorrencia.isEmpty() &&
           Q_Ocorrencia.fieldByName(QStringLiteral("TIPO_CONSULTA")).asString() ==
               QLatin1String("Z");
}

void TF_Historico_Cliente_Detalhe::b_adicionaClick() {
    TF_Historico_Cliente_Detalhe_Ocorrencia* d = F_Historico_Cliente_Detalhe_Ocorrencia;
    if (!Q_Ocorrencia.active())
        Atualiza_Ocorrencia();
    d->setEditavel(true);
    d->NovoRegistro(Q_Ocorrencia);
    Atualiza_Ocorrencia();
}

void TF_Historico_Cliente_Detalhe::b_modificaClick() {
    TF_Historico_Cliente_Detalhe_Ocorrencia* d = F_Historico_Cliente_Detalhe_Ocorrencia;
    if (!Q_Ocorrencia.active())
        Atualiza_Ocorrencia();
    if (ocorrenciaSefaz()) {
        d->setEditavel(false);
        plat::messageDlg(
            QStringLiteral("Atenção! Não é possível alterar ocorrências do tipo SEFAZ!"),
            plat::MsgType::Information, plat::Btn::Ok);
    } else {
        d->setEditavel(true);
    }
    d->AlteraRegistro(Q_Ocorrencia);
    Atualiza_Ocorrencia();
}

void TF_Historico_Cliente_Detalhe::b_excluiClick() {
    if (!Q_Ocorrencia.active() || Q_Ocorrencia.isEmpty())
        return;
    if (ocorrenciaSefaz()) {
        plat::messageDlg(kNaoExcluiSefaz, plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    F_Historico_Cliente_Detalhe_Ocorrencia->ExcluiRegistro(Q_Ocorrencia);
    Atualiza_Ocorrencia();
}

QString TF_Historico_Cliente_Detalhe::PastaAnexos() {
    return plat::shell::userDataFolder() + QStringLiteral("MORVANTI/");
}

void TF_Historico_Cliente_Detalhe::btnArquivoClick() {
    if (!Q_Ocorrencia.active() || Q_Ocorrencia.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT NOME_ARQUIVO, ARQUIVO_OCORRENCIA, ARQUIVO FROM TALDA_FIN.OCORRENCIA_CLIENTE\n"
        " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE"));
    q.paramByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
        .setValue(
            Q_Ocorrencia.fieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE")).value());
    q.open();
    const QString guardado =
        q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString();
    if (guardado.trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Não há aquivo em anexo! Verifique."),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    // Only the stored name's last part: a stored path cannot leave the folder.
    QString nome = guardado;
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = QFileInfo(nome).fileName();
    const QString pasta = PastaAnexos();
    const QString caminho = pasta + nome;
    try {
        if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
            throw plat::Error(kErroAnexo);
        if (!QDir().mkpath(pasta))
            throw plat::Error(kErroAnexo);
        QFile::setPermissions(
            pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const plat::Field& texto = q.fieldByName(QStringLiteral("ARQUIVO"));
        const QByteArray dados = texto.isNull()
                                     ? q.fieldByName(QStringLiteral("ARQUIVO_OCORRENCIA")).asBytes()
                                     : texto.asString().toUtf8();
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            arquivo.write(dados) != dados.size())
            throw plat::Error(kErroAnexo);
        arquivo.close();
    } catch (const std::exception&) {
        throw plat::Error(kErroAnexo);
    }
    if (!documentoAnexo(nome) &&
        plat::messageDlg(QStringLiteral("O anexo \"%1\" não é um documento. Deseja abri-lo assim "
                                        "mesmo?")
                             .arg(nome),
                         plat::MsgType::Confirmation,
                         plat::Btn::Yes | plat::Btn::No) != plat::mrYes)
        return;
    if (!plat::shell::openDocument(caminho))
        throw plat::Error(kErroAnexo);
}

void TF_Historico_Cliente_Detalhe::montaCisp() {
    Q_Cisp_Alerta.setName(QStringLiteral("Q_Cisp_Alerta"));
    Q_Cisp_Alerta.sql().setText(QString::fromUtf8(kCispAlertaHist));
    auto* cabeca = new QWidget(tsCISP);
    auto* h = new QHBoxLayout(cabeca);
    h->setContentsMargins(0, 0, 0, 0);
    // The greatest accumulation comes from the credit situation, read with the
    // "Estatísticas" tab: empty until that tab has been loaded.
    h->addWidget(new plat::Label(QStringLiteral("lbTituloMaiorAcumuloCisp"),
                                 QStringLiteral("Maior Acúmulo"), cabeca));
    auto* valor = new plat::DBText(QStringLiteral("lbMaiorAcumuloCisp"), cabeca);
    valor->setDataField(&DS_DadosCredito, QStringLiteral("VALOR_MAIOR_ACUMULO"));
    lbMaiorAcumuloCisp = valor;
    auto* data = new plat::DBText(QStringLiteral("lbDataMaiorAcumuloCisp"), cabeca);
    data->setDataField(&DS_DadosCredito, QStringLiteral("DATA_MAIOR_ACUMULO"));
    h->addWidget(lbMaiorAcumuloCisp);
    h->addWidget(data);
    cbInclusao =
        new plat::CheckBox(QStringLiteral("cbInclusao"), QStringLiteral("Inclusão"), cabeca);
    cbExclusao =
        new plat::CheckBox(QStringLiteral("cbExclusao"), QStringLiteral("Exclusão"), cabeca);
    cbInclusao->setChecked(true);
    cbExclusao->setChecked(true);
    h->addWidget(cbInclusao);
    h->addWidget(cbExclusao);
    h->addStretch(1);
    grdCisp = gradeDaAbaHistorico(tsCISP, QStringLiteral("grdCISP"), cabeca);
    grdCisp->setColumns(
        {plat::GridColumn(QStringLiteral("CODIGO_ASSOCIADO"), QStringLiteral("Associado"), 80),
         plat::GridColumn(QStringLiteral("CODIGO_ALERTA"), QStringLiteral("Código Alerta"), 90),
         plat::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300),
         plat::GridColumn(QStringLiteral("DATA_GERACAO"), QStringLiteral("Data Geração"), 100),
         plat::GridColumn(QStringLiteral("SITUACAO1"), QStringLiteral("Situação"), 90),
         plat::GridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 80)});
    grdCisp->setDataSource(&DS_Cisp_Alerta);
    grdCisp->setReadOnly(true);
    // Exclusions in red.
    grdCisp->onCellStyle = [this](int, const plat::GridColumn&, plat::CellStyle& estilo) {
        const QString s = Q_Cisp_Alerta.fieldByName(QStringLiteral("SITUACAO")).asString();
        estilo.foreground = s == QLatin1String("E") ? QColor(Qt::red) : QColor(Qt::black);
    };
    cbInclusao->onClick = [this](QWidget&) { cbInclusaoClick(); };
    cbExclusao->onClick = [this](QWidget&) { cbInclusaoClick(); };
}

void TF_Historico_Cliente_Detalhe::cbInclusaoClick() {
    Q_Cisp_Alerta.close();
    Q_Cisp_Alerta.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(campoLista("CODIGO_CLIENTE"));
    Q_Cisp_Alerta.paramByName(QStringLiteral("INCLUSAO"))
        .setValue(cbInclusao->isChecked() ? plat::Value(QStringLiteral("I")) : plat::Value());
    Q_Cisp_Alerta.paramByName(QStringLiteral("EXCLUSAO"))
        .setValue(cbExclusao->isChecked() ? plat::Value(QStringLiteral("E")) : plat::Value());
    Q_Cisp_Alerta.open();
}

void TF_Historico_Cliente_Detalhe::montaSerasa() {
    Q_CarteiraSerasa.setName(QStringLiteral("Q_CarteiraSerasa"));
    Q_CarteiraSerasa.sql().setText(QString::fromUtf8(kCarteiraSerasaHist));
    Q_CarteiraSerasaDetalhe.setName(QStringLiteral("Q_CarteiraSerasaDetalhe"));
    Q_CarteiraSerasaDetalhe.sql().setText(QString::fromUtf8(kCarteiraSerasaDetalheHist));
    if (!tsSerasa->layout())
        new QVBoxLayout(tsSerasa);
    // The grouped view and the decoded line take the place of the plain grid.
    if (auto* antigo = tsSerasa->findChild<plat::DBGrid*>(QStringLiteral("grdSerasa"),
                                                          Qt::FindDirectChildrenOnly))
        antigo->setVisible(false);
    grdSerasaBloco = new plat::GridView(QStringLiteral("grdSerasaBloco"), tsSerasa);
    auto coluna = [](const char* campo, const char* titulo, int largura, bool visivel) {
        plat::GridViewColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
        c.visible = visivel;
        return c;
    };
    grdSerasaBloco->setColumns(
        {coluna("DATA_REFERENCIA", "Data Referência", 100, false),
         coluna("GRUPO", "Grupo", 400, true),
         coluna("DESC_TIPO_PROCESSAMENTO", "Tipo Processamento", 100, false),
         coluna("DESC_INDICADOR_INFORMACAO", "Indicador Informação", 150, false),
         coluna("DESC_BLOCO", "Bloco", 150, false),
         coluna("DESC_TIPO_INFORMACAO", "Tipo Informação", 150, false),
         coluna("ID_BLOCO_SERASA_MONITORAMENTO", "Id Bloco", 80, false),
         coluna("INFORMACAO_BLOCO", "Informação", 300, false)});
    grdSerasaBloco->setAllowGrouping(true);
    grdSerasaBloco->setReadOnly(true);
    grdSerasaBloco->setDataSource(&DS_CarteiraSerasa);
    grdSerasaBloco->groupBy(0);
    tsSerasa->layout()->addWidget(grdSerasaBloco);
    grdSerasaDetalhe = new plat::DBGrid(QStringLiteral("grdSerasaDetalhe"), tsSerasa);
    grdSerasaDetalhe->setReadOnly(true);
    grdSerasaDetalhe->setMaximumHeight(90);
    tsSerasa->layout()->addWidget(grdSerasaDetalhe);
    Q_CarteiraSerasa.afterScroll = [this](plat::DataSet&) {
        grdSerasaBlocoTableViewCanFocusRecord();
    };
}

void TF_Historico_Cliente_Detalhe::tsGerenciamentoCarteiraShow() {
    limpaSerasaDetalhe();
    Q_CarteiraSerasa.close();
    Q_CarteiraSerasa.paramByName(QStringLiteral("codigo_cliente"))
        .setValue(campoLista("CODIGO_CLIENTE"));
    Q_CarteiraSerasa.paramByName(QStringLiteral("data_ini")).setAsDate(dtInicial->date());
    Q_CarteiraSerasa.paramByName(QStringLiteral("data_fim")).setAsDate(dtFinal->date());
    Q_CarteiraSerasa.open();
    grdSerasaBloco->fullExpand();
}

void TF_Historico_Cliente_Detalhe::limpaSerasaDetalhe() {
    grdSerasaDetalhe->setDataSource(nullptr);
    grdSerasaDetalhe->setColumns({});
    dsSerasaDetalhe.reset();
    mtSerasaDetalhe.reset();
}

QString TF_Historico_Cliente_Detalhe::Formata_Data_Serasa(const QString& tipo,
                                                          const QString& formato,
                                                          const QString& valor) {
    if (tipo.toUpper() != QLatin1String("D") || formato.trimmed().isEmpty())
        return valor;
    const QString f = formato.trimmed().toUpper();
    // A value that does not have the format's length is shown as it came.
    if (valor.size() != 8)
        return valor;
    if (f == QLatin1String("DDMMAAAA"))
        return valor.mid(0, 2) + QLatin1Char('/') + valor.mid(2, 2) + QLatin1Char('/') +
               valor.mid(4, 4);
    if (f == QLatin1String("AAAAMMDD"))
        return valor.mid(0, 4) + QLatin1Char('/') + valor.mid(4, 2) + QLatin1Char('/') +
               valor.mid(6, 2);
    return valor;
}

void TF_Historico_Cliente_Detalhe::grdSerasaBlocoTableViewCanFocusRecord() {
    limpaSerasaDetalhe();
    if (!Q_CarteiraSerasa.active() || Q_CarteiraSerasa.isEmpty())
        return;
    const plat::Value bloco =
        Q_CarteiraSerasa.fieldByName(QStringLiteral("ID_BLOCO_SERASA_MONITORAMENTO")).value();
    const QString informacao =
        Q_CarteiraSerasa.fieldByName(QStringLiteral("INFORMACAO_BLOCO")).asString();
    plat::Query& layout = Q_CarteiraSerasaDetalhe;
    layout.close();
    layout.paramByName(QStringLiteral("id_bloco_serasa_monitoramento")).setValue(bloco);
    layout.paramByName(QStringLiteral("codigo_cliente")).setValue(campoLista("CODIGO_CLIENTE"));
    layout.open();
    if (layout.isEmpty())
        return;
    struct ItemSerasa {
        QString campo, descricao, valor;
    };
    std::vector<ItemSerasa> itens;
    mtSerasaDetalhe = std::make_unique<plat::MemTable>();
    layout.fetchAll();
    for (layout.first(); !layout.eof(); layout.next()) {
        const auto texto = [&layout](const char* c) {
            return layout.fieldByName(QLatin1String(c)).asString();
        };
        const int tamanho = int(layout.fieldByName(QStringLiteral("TAMANHO")).asInteger());
        const int inicio = int(layout.fieldByName(QStringLiteral("POSICAO_INICIAL")).asInteger());
        // A repeated field name gets a field of its own, so no value is lost.
        QString campo = texto("CAMPO");
        if (!mtSerasaDetalhe->tryAddColumn(campo, tamanho)) {
            campo += QLatin1Char('1');
            for (int n = 2; !mtSerasaDetalhe->tryAddColumn(campo, tamanho); ++n)
                campo = texto("CAMPO") + QString::number(n);
        }
        itens.push_back({campo, texto("DESCRICAO"),
                         Formata_Data_Serasa(texto("TIPO"), texto("FORMATO"),
                                             informacao.mid(qMax(inicio, 1) - 1, tamanho))});
    }
    mtSerasaDetalhe->clear();
    mtSerasaDetalhe->append();
    std::vector<plat::GridColumn> colunas;
    for (const ItemSerasa& item : itens) {
        plat::GridColumn c(item.campo, item.descricao, 150);
        c.titleAlignment = Qt::AlignHCenter;
        colunas.push_back(c);
        mtSerasaDetalhe->fieldByName(item.campo).setAsString(item.valor);
    }
    mtSerasaDetalhe->post();
    dsSerasaDetalhe = std::make_unique<plat::DataSource>(mtSerasaDetalhe.get());
    grdSerasaDetalhe->setColumns(colunas);
    grdSerasaDetalhe->setDataSource(dsSerasaDetalhe.get());
}

void TF_Historico_Cliente_Detalhe::mostraBureau() {
    cbInclusaoClick();
}

void TF_Historico_Cliente_Detalhe::filtraBureau() {
    Atualiza_Ocorrencia();
    if (PageControl1->activePage() == tsSerasa)
        tsGerenciamentoCarteiraShow();
}

}  // namespace settlement
