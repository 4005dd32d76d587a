#include "returns/U_DevolucaoMercadoria.h"

#include <QVBoxLayout>

namespace returns {

TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

namespace {

const char* const kTituloAberto =
    "SELECT /*PRG# 2201*/ V.*,\n"
    "       PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
    "       PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
    "       PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
    "VALOR_ATUALIZADO\n"
    "  FROM TALDA_FIN.V_TITULO_RECEBER_ABERTO V\n"
    " WHERE (V.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
    "   AND (V.CODIGO_EMPRESA_LOCAL = :LOCAL OR :LOCAL = 0)\n"
    "   AND TALDA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1";

const char* const kInstrucaoTitulo =
    "SELECT /*PRG# 2201*/ T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\",\n"
    "       T.CODIGO_EMPRESA \"Codigo Empresa\", T.CODIGO_ESPECIE \"Especie\",\n"
    "       SUBSTR(C.RAZAO_SOCIAL, 1, 40) \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\",\n"
    "       T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data "
    "Emissão\",\n"
    "       T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, "
    "T.NUMERO_TITULO_BANCO,\n"
    "       T.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
    "  FROM TALDA_FIN.V_TITULO_RECEBER T\n"
    "  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    " WHERE T.DATA_BAIXA IS NULL\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER IN\n"
    "       (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "         WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

std::unique_ptr<plat::Query> consulta(const QString& nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(nome);
    q->sql().setText(texto);
    return q;
}

}  // namespace

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(QWidget* owner) : plat::Form(owner) {
    setObjectName(QStringLiteral("F_DevolucaoMercadoria"));
    setCaption(QStringLiteral("Devolução de Mercadoria"));
    auto* layout = new QVBoxLayout(this);
    RadioGroup1 = new plat::RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("Tipo"), this);
    RadioGroup1->setItems(
        {QStringLiteral("Devolução"), QStringLiteral("Refaturamento"), QStringLiteral("Instruções"),
         QStringLiteral("Bonificação"), QStringLiteral("Retorno de Bonificação"),
         QStringLiteral("Devolução Rejeitada"), QStringLiteral("Classificação"),
         QStringLiteral("Devolução com Título a Pagar"),
         QStringLiteral("Devolução com Abatimento Outra Venda")},
        3);
    RadioGroup1->setItemIndex(0);
    layout->addWidget(RadioGroup1);
    RadioGroup2 =
        new plat::RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("Extensão"), this);
    RadioGroup2->setItems({QStringLiteral("Parcial"), QStringLiteral("Integral")}, 2);
    RadioGroup2->setItemIndex(0);
    layout->addWidget(RadioGroup2);
    CheckBox1 =
        new plat::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Quebra de Peso"), this);
    layout->addWidget(CheckBox1);

    Q_Representante =
        consulta(QStringLiteral("Q_Representante"),
                 QStringLiteral(
                     "SELECT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, CAST(0 AS numeric) COMPOSICAO "
                     "FROM TALDA_FIN.REPRESENTANTE R "
                     "WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
    Q_WorkItemPedido =
        consulta(QStringLiteral("Q_WorkItemPedido"),
                 QStringLiteral("SELECT CAST(0 AS numeric(15,2)) TOTAL_DESCONTO, "
                                "CAST(0 AS numeric(15,2)) TOTAL_DESCONTO_2, "
                                "CAST(0 AS numeric(15,2)) TOTAL_VALOR_ICMS_ST, "
                                "CAST(0 AS numeric(15,2)) TOTAL_GERAL, "
                                "CAST(0 AS numeric(15,2)) DESCONTO_SOBREPRECO FROM DUAL"));
    Q_Parametros = consulta(QStringLiteral("Q_Parametros"),
                            QStringLiteral("SELECT CAST(NULL AS numeric) CODIGO_INSTRUCAO_INTEGRAL "
                                           "FROM DUAL"));
    Q_Titulo_Aberto = consulta(QStringLiteral("Q_Titulo_Aberto"), QString::fromUtf8(kTituloAberto));
    DS_Titulo_Aberto = std::make_unique<plat::DataSource>(Q_Titulo_Aberto.get());
    Q_InstrucaoTitulo =
        consulta(QStringLiteral("Q_InstrucaoTitulo"), QString::fromUtf8(kInstrucaoTitulo));
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() = default;

bool TF_DevolucaoMercadoria::devolucaoIntegral() const {
    const int tipo = RadioGroup1->itemIndex();
    return (tipo == 0 || tipo == 1) && RadioGroup2->itemIndex() == 1;
}

void TF_DevolucaoMercadoria::FormDestroy() {
    if (F_DevolucaoMercadoria == this)
        F_DevolucaoMercadoria = nullptr;
}

}  // namespace returns
