/*
 * Binds the shared cheque-position form to LINHA_DATA and COLUNA_DATA of the bank record; all
 * behaviour comes from the base class.
 */
#include "boleto/U_Detalhe_Banco_Cheque_Data.h"

namespace boleto {

TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(plat::DataSource* banco, QWidget* owner)
    : TF_Cheque_Posicao(QStringLiteral("F_Detalhe_Banco_Cheque_Data"),
                        QStringLiteral("Detalhes da Cidade e Data..."), banco,
                        QStringLiteral("LINHA_DATA"), QStringLiteral("COLUNA_DATA"), owner) {}

}  // namespace boleto
