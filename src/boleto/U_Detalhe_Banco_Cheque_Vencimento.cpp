/*
 * Cheque-position form bound to LINHA_VENCIMENTO and COLUNA_VENCIMENTO, with one extra edit, bound
 * to DESCRICAO_VENCIMENTO, placed on the panel and grid that the base class built.
 */
#include "boleto/U_Detalhe_Banco_Cheque_Vencimento.h"

#include "ui/Containers.h"

namespace boleto {

TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(plat::DataSource* banco,
                                                                       QWidget* owner)
    : TF_Cheque_Posicao(QStringLiteral("F_Detalhe_Banco_Cheque_Vencimento"),
                        QStringLiteral("Detalhes Vencimento"), banco,
                        QStringLiteral("LINHA_VENCIMENTO"), QStringLiteral("COLUNA_VENCIMENTO"),
                        owner) {
    focaLinha_ = false;
    QWidget* painel = SpinLinha->parentWidget();
    edtDescricao = new plat::DBEdit(QStringLiteral("edtDescricao"), painel);
    edtDescricao->setDataField(banco, QStringLiteral("DESCRICAO_VENCIMENTO"));
    // Input stops at 30 characters; a change to the size of DESCRICAO_VENCIMENTO has to be matched
    // here.
    edtDescricao->setMaxLength(30);
    campos()->addWidget(
        new plat::Label(QStringLiteral("lblDescricao"), QStringLiteral("Descrição"), painel), 2, 0);
    campos()->addWidget(edtDescricao, 2, 1);
}

}  // namespace boleto
