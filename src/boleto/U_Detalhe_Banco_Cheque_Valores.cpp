/*
 * Binds the shared cheque-position form to LINHA_VALOR and COLUNA_VALOR of the bank record; the
 * base class supplies all the behaviour.
 */
#include "boleto/U_Detalhe_Banco_Cheque_Valores.h"

namespace boleto {

TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(plat::DataSource* banco,
                                                                 QWidget* owner)
    : TF_Cheque_Posicao(QStringLiteral("F_Detalhe_Banco_Cheque_Valores"),
                        QStringLiteral("Detalhes do Valor..."), banco,
                        QStringLiteral("LINHA_VALOR"), QStringLiteral("COLUNA_VALOR"), owner) {}

}  // namespace boleto
