/*
 * Binds the shared cheque-position form to LINHA_NOMINAL and COLUNA_NOMINAL of the bank record;
 * the base class supplies all the behaviour.
 */
#include "boleto/U_Detalhe_Banco_Cheque_Nominal.h"

namespace boleto {

TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(plat::DataSource* banco,
                                                                 QWidget* owner)
    : TF_Cheque_Posicao(QStringLiteral("F_Detalhe_Banco_Cheque_Nominal"),
                        QStringLiteral("Detalhes do Nominal..."), banco,
                        QStringLiteral("LINHA_NOMINAL"), QStringLiteral("COLUNA_NOMINAL"), owner) {}

}  // namespace boleto
