/*
 * Cheque-position form for the year, extended with a combo for the number of digits. The base
 * class handles the line and column fields; this one adds the lookup list and binds the choice to
 * ANO_QUANTIDADE_CASAS.
 */
#include "boleto/U_Detalhe_Banco_Cheque_Ano.h"

#include "ui/Containers.h"

namespace boleto {

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(plat::DataSource* banco, QWidget* owner)
    : TF_Cheque_Posicao(QStringLiteral("F_Detalhe_Banco_Cheque_Ano"),
                        QStringLiteral("Detalhes do Ano..."), banco, QStringLiteral("LINHA_ANO"),
                        QStringLiteral("COLUNA_ANO"), owner) {
    Q_Caracteres.setName(QStringLiteral("Q_Caracteres"));
    // The two choices are constant rows from DUAL; CODIGO, 4 or 2, is what the combo stores.
    Q_Caracteres.sql().setLines({
        QStringLiteral("SELECT 4 CODIGO, '4 - AAAA' DESCRICAO FROM DUAL"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 2 CODIGO, '2 - AA' DESCRICAO FROM DUAL"),
    });
    // Taking the parent of SpinLinha puts the new controls on the base form's own panel.
    QWidget* painel = SpinLinha->parentWidget();
    cbCaracteres = new plat::DBLookupCombo(QStringLiteral("cbCaracteres"), painel);
    cbCaracteres->setListSource(&DS_Caracteres, QStringLiteral("CODIGO"),
                                QStringLiteral("DESCRICAO"));
    cbCaracteres->setDataField(banco, QStringLiteral("ANO_QUANTIDADE_CASAS"));
    campos()->addWidget(
        new plat::Label(QStringLiteral("lblCaracteres"), QStringLiteral("Qtd. Caracteres"), painel),
        2, 0);
    campos()->addWidget(cbCaracteres, 2, 1);
}

void TF_Detalhe_Banco_Cheque_Ano::FormShow() {
    // The list is reopened on each showing, before the base class does its own work.
    Q_Caracteres.close();
    Q_Caracteres.open();
    TF_Cheque_Posicao::FormShow();
}

}  // namespace boleto
