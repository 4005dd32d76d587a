/*
 * Binds the shared cheque-position form to LINHA_EXTENSO1 and COLUNA_EXTENSO1 of the bank record;
 * the base class does the rest, with nothing added here.
 */
#include "boleto/U_Detalhe_Banco_Cheque_Extenso.h"

namespace boleto {

TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(plat::DataSource* banco,
                                                                 QWidget* owner)
    : TF_Cheque_Posicao(QStringLiteral("F_Detalhe_Banco_Cheque_Extenso"),
                        QStringLiteral("Detalhes do Extenso 1..."), banco,
                        QStringLiteral("LINHA_EXTENSO1"), QStringLiteral("COLUNA_EXTENSO1"),
                        owner) {}

}  // namespace boleto
