/*
 * Binds the shared cheque-position form to LINHA_EXTENSO2 and COLUNA_EXTENSO2, a pair separate
 * from the first line's, so each line is placed independently.
 */
#include "boleto/U_Detalhe_Banco_Cheque_Extenso2.h"

namespace boleto {

TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(plat::DataSource* banco,
                                                                   QWidget* owner)
    : TF_Cheque_Posicao(QStringLiteral("F_Detalhe_Banco_Cheque_Extenso2"),
                        QStringLiteral("Detalhes do Extenso 2..."), banco,
                        QStringLiteral("LINHA_EXTENSO2"), QStringLiteral("COLUNA_EXTENSO2"),
                        owner) {}

}  // namespace boleto
