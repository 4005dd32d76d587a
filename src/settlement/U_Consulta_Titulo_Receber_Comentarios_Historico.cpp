/*
 * Shows comments in a read-only grid fed by a query whose text comes from histsql::comentarios().
 * The constructor prepares the query and the grid but reads nothing, so the parameters must be
 * bound after creation and before FormShow opens the query.
 */
#include "settlement/U_Consulta_Titulo_Receber_Comentarios_Historico.h"

#include "settlement/HistoricoClienteAbasSql.h"
#include "ui/Dialogs.h"

namespace settlement {

TF_Consulta_Titulo_Receber_Comentarios_Historico::TF_Consulta_Titulo_Receber_Comentarios_Historico(
    QWidget* owner)
    : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_Consulta_Titulo_Receber_Comentarios_Historico"));
    setCaption(QStringLiteral("Comentários sobre cobrança"));
    Q_Comentarios.setName(QStringLiteral("Q_Comentarios"));
    Q_Comentarios.sql().setText(histsql::comentarios());
    grdComentarios = new plat::DBGrid(QStringLiteral("grdComentarios"), body());
    grdComentarios->setColumns(
        {plat::GridColumn(QStringLiteral("DATA_OCORRENCIA"), QStringLiteral("Data"), 90),
         plat::GridColumn(QStringLiteral("COMENTARIO"), QStringLiteral("Comentário"), 420),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100)});
    grdComentarios->setDataSource(&DS_Comentarios);
    grdComentarios->setReadOnly(true);
    bodyLayout()->addWidget(grdComentarios, 1);
    resize(680, 360);
}

void TF_Consulta_Titulo_Receber_Comentarios_Historico::FormShow() {
    TFilter::FormShow();
    // Closing first makes a second showing read again with the parameters bound by then.
    Q_Comentarios.close();
    Q_Comentarios.open();
}

void TF_Consulta_Titulo_Receber_Comentarios_Historico::B_OKClick() {
    TFilter::B_OKClick();
    // Set after the base handler, so an exception there leaves the result unset.
    setModalResult(plat::mrOk);
}

}  // namespace settlement
