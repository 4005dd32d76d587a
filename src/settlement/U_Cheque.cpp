#include "settlement/U_Cheque.h"

#include "frame/U_TALDA.h"
#include "settlement/U_Cheque_Detalhe.h"

namespace settlement {

TF_Cheque_Detalhe* F_Cheque_Detalhe = nullptr;

namespace {

const char* const kCheques =
    R"(SELECT CHE.SEQUENCIAL_CHEQUE_PRE, CHE.CODIGO_EMPRESA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       CHE.CODIGO_EMPRESA_LOCAL, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE,
       CHE.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CHE.NUMERO_CHEQUE, CHE.CODIGO_BANCO,
       CHE.CODIGO_AGENCIA, CHE.NUMERO_CONTA, CHE.EMITENTE, CHE.CPF_CNPJ_EMITENTE, CHE.PORTADOR,
       CHE.DATA, CHE.VENCIMENTO_ORIGINAL, CHE.VENCIMENTO, CHE.VALOR, CHE.CUSTODIA, CHE.OBSERVACAO,
       CHE.DATA_BAIXA, CHE.VALOR_RECEBIDO
  FROM TALDA_FIN.CHEQUE_PRE CHE
  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CHE.CODIGO_CLIENTE
  LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = CHE.SEQUENCIAL_ESPECIE_TITULO
 WHERE CHE.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)
   AND (CAST(:SEQUENCIAL_CHEQUE_PRE AS numeric) = 0
        OR CHE.SEQUENCIAL_CHEQUE_PRE = CAST(:SEQUENCIAL_CHEQUE_PRE AS numeric))
 ORDER BY CHE.VENCIMENTO, CHE.SEQUENCIAL_CHEQUE_PRE)";

}  // namespace

TF_Cheque::TF_Cheque(QWidget* owner) : forms::TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Cheque"));
    setCaption(QStringLiteral("Cheques Pré-Datados"));
    Q_Cheque = std::make_unique<plat::Query>();
    Q_Cheque->setName(QStringLiteral("Q_Cheque"));
    Q_Cheque->sql().setText(QString::fromUtf8(kCheques));
    DS_Cheque = std::make_unique<plat::DataSource>(Q_Cheque.get());
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar"), nullptr);
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns(
        {plat::GridColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa")),
         plat::GridColumn(QStringLiteral("NUMERO_CHEQUE"), QStringLiteral("Cheque")),
         plat::GridColumn(QStringLiteral("RAZAO_SOCIAL_CLIENTE"), QStringLiteral("Cliente"), 240),
         plat::GridColumn(QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento")),
         plat::GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"))});
    DBGrid1->setDataSource(DS_Cheque.get());
    DBGrid1->setReadOnly(true);
    bodyLayout()->addWidget(DBGrid1, 1);
    empresa = frame::CurrentCompany();
    Q_Cheque->paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    Q_Cheque->paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setAsInteger(0);
    F_Cheque_Detalhe = plat::Form::create<TF_Cheque_Detalhe>(this, DS_Cheque.get());
    resize(720, 420);
}

TF_Cheque::~TF_Cheque() {
    delete DBGrid1;
    DBGrid1 = nullptr;
}

}  // namespace settlement
