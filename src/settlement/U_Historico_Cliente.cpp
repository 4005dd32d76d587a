#include "settlement/U_Historico_Cliente.h"

#include "settlement/U_Historico_Cliente_Detalhe.h"

namespace settlement {

namespace {

// Every client with its latest block and its credit; callers usually put a
// statement of their own in its place.
const char* const kClientes =
    R"(SELECT X.*, X.VALOR_CREDITO_TOTAL - X.VALOR_DEBITO_FINANCEIRO SALDO_LIMITE
  FROM (SELECT C.CODIGO_CLIENTE, C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.CGC,
               C.SEQUENCIAL_REGIAO_VENDA, NVL(HB.TIPO, 'X') TIPO_BLOQUEIO, HB.MOTIVO,
               HB.DATA DATA_BLOQUEIO, CAST(NULL AS varchar) MOTIVO_BLOQUEIO,
               NVL(PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) VALOR_CREDITO_TOTAL,
               NVL(PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) VALOR_DEBITO_FINANCEIRO,
               PKG_CLIENTE.QTDE_TITULOS_VENCIDOS_CLIENTE(C.CODIGO_CLIENTE) QTDE_TITULOS_VENCIDOS,
               PKG_CLIENTE.VALOR_TITULOS_VENCIDOS_CLIENTE(C.CODIGO_CLIENTE) VALOR_TITULOS_VENCIDOS,
               PKG_CLIENTE.QTDE_TITULOS_ATRASOS_CLIENTE(C.CODIGO_CLIENTE) QTDE_TITULOS_ATRASO,
               PKG_CLIENTE.VALOR_TITULOS_ATRASOS_CLIENTE(C.CODIGO_CLIENTE) VALOR_TITULOS_ATRASO
          FROM TALDA_FIN.CLIENTE C
          LEFT JOIN LATERAL (SELECT H.TIPO, H.MOTIVO, H.DATA FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                              WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1) HB ON TRUE
         WHERE CAST(:CHAVE AS numeric) = 0 OR C.CODIGO_CLIENTE = CAST(:CHAVE AS numeric)) X
 ORDER BY X.RAZAO_SOCIAL)";

}  // namespace

TF_Historico_Cliente::TF_Historico_Cliente(QWidget* owner) : forms::TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Historico_Cliente"));
    setCaption(QStringLiteral("Histórico de Crédito do Cliente"));
    Q_Cliente = std::make_unique<plat::Query>();
    Q_Cliente->setName(QStringLiteral("Q_Cliente"));
    Q_Cliente->sql().setText(QString::fromUtf8(kClientes));
    // Whatever statement the caller puts in, its amounts show as money.
    Q_Cliente->afterOpen = [](plat::DataSet& d) {
        for (const char* c : {"VALOR_CREDITO_TOTAL", "VALOR_DEBITO_FINANCEIRO", "SALDO_LIMITE",
                              "VALOR_TITULOS_VENCIDOS", "VALOR_TITULOS_ATRASO"}) {
            if (plat::Field* f = d.findField(QString::fromLatin1(c)))
                f->setDisplayFormat(QStringLiteral(",0.00"));
        }
    };
    DS_Cliente = std::make_unique<plat::DataSource>(Q_Cliente.get());
    B_Novo = ToolBar1->insertButton(QStringLiteral("B_Novo"), QStringLiteral("&Histórico"),
                                    QStringLiteral("Histórico de crédito do cliente"), nullptr);
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar"), nullptr);
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns(
        {plat::GridColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código")),
         plat::GridColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 260),
         plat::GridColumn(QStringLiteral("MOTIVO_BLOQUEIO"), QStringLiteral("Situação"), 140),
         plat::GridColumn(QStringLiteral("VALOR_CREDITO_TOTAL"), QStringLiteral("Crédito")),
         plat::GridColumn(QStringLiteral("VALOR_DEBITO_FINANCEIRO"), QStringLiteral("Débito")),
         plat::GridColumn(QStringLiteral("SALDO_LIMITE"), QStringLiteral("Saldo Limite"))});
    DBGrid1->setDataSource(DS_Cliente.get());
    DBGrid1->setReadOnly(true);
    bodyLayout()->addWidget(DBGrid1, 1);
    F_Historico_Cliente_Detalhe = plat::Form::create<TF_Historico_Cliente_Detalhe>(this);
    resize(760, 420);
}

TF_Historico_Cliente::~TF_Historico_Cliente() {
    // The grid goes before the dataset it shows.
    delete DBGrid1;
    DBGrid1 = nullptr;
}

void TF_Historico_Cliente::B_NovoClick() {
    if (!Q_Cliente->active() || Q_Cliente->isEmpty())
        return;
    F_Historico_Cliente_Detalhe->setMainTable(DS_Cliente.get());
    F_Historico_Cliente_Detalhe->showModal();
}

}  // namespace settlement
