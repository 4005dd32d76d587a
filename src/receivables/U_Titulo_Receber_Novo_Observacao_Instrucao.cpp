/*
 * Shows the OBSERVACAO field of the caller's data source in a memo that fills the form, with the
 * filter's own OK and cancel buttons hidden so that B_Sair is the exit offered.
 */
#include "receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

namespace receivables {

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(
    QWidget* owner, plat::DataSource* instrucoes)
    : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    setCaption(QStringLiteral("Observação Instrução"));
    B_OK->hide();
    B_Cancela->hide();
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar a tela"), nullptr);
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), body());
    DBMemo1->setDataField(instrucoes, QStringLiteral("OBSERVACAO"));
    // Wrapping to the widget's width keeps long lines readable without scrolling sideways.
    DBMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    bodyLayout()->addWidget(DBMemo1, 1);
    resize(480, 300);
}

// The text length is measured at each show: 500 characters still get no scroll bar, 501 get one.
void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow() {
    forms::TFilter::FormShow();
    // A long observation gets its scroll bar; a short one none.
    DBMemo1->setVerticalScrollBarPolicy(
        DBMemo1->toPlainText().size() > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

}  // namespace receivables
