/*
 * Lists the inconsistency messages stored for the current title of the title list, read-only. The
 * constructor links query, data source and grid, and each showing runs the query again with the
 * key found in F_Titulo_Receber_Novo. Independently of the form, apagaInconsistencias deletes a
 * title's messages.
 */
#include "receivables/U_Titulo_Receber_Inconsistencias.h"

#include "receivables/U_Titulo_Receber_Novo.h"

namespace receivables {

TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias = nullptr;

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(QWidget* owner)
    : forms::TCF_DetailGrid7(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    setCaption(QStringLiteral("Detalhes Inconsistência"));
    Q_Inconsistencias = std::make_unique<plat::Query>();
    Q_Inconsistencias->setName(QStringLiteral("Q_Inconsistencias"));
    Q_Inconsistencias->sql().setText(QStringLiteral(
        "SELECT I.ID_TITULO_RECEB_INCONSISTENCIA, I.SEQUENCIAL_TITULO_RECEBER, I.MENSAGEM "
        "FROM TALDA_FIN.TITULO_RECEB_INCONSISTENCIA I "
        "WHERE I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        "ORDER BY I.ID_TITULO_RECEB_INCONSISTENCIA"));
    DS_Inconsistencias = std::make_unique<plat::DataSource>(Q_Inconsistencias.get());
    grdInconsistencias = new plat::GridView(QStringLiteral("grdInconsistencias"), body());
    plat::GridViewColumn mensagem(QStringLiteral("MENSAGEM"), QStringLiteral("Inconsistência"),
                                  640);
    mensagem.name = QStringLiteral("grdInconsistenciasMENSAGEM");
    mensagem.kind = plat::ColumnKind::Memo;
    mensagem.readOnly = true;
    grdInconsistencias->setColumns({mensagem});
    grdInconsistencias->setReadOnly(true);
    // Lets a row grow with its message, so long texts can be read in full.
    grdInconsistencias->setCellAutoHeight(true);
    grdInconsistencias->setDataSource(DS_Inconsistencias.get());
    bodyLayout()->addWidget(grdInconsistencias, 1);
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    resize(680, 360);
}

// Members are destroyed before the base class deletes child widgets, so without this explicit
// delete the grid would outlive its data source and query.
TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias() {
    // The grid goes before the dataset it shows.
    delete grdInconsistencias;
    grdInconsistencias = nullptr;
}

void TF_Titulo_Receber_Inconsistencias::FormShow() {
    forms::TCF_DetailGrid7::FormShow();
    plat::Query& q = *Q_Inconsistencias;
    // Closed first so that open() runs again with the new key instead of keeping the previous
    // title's rows.
    q.close();
    plat::Param& chave = q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    // The type is set explicitly because the value may be null and then carries none of its own.
    chave.setDataType(plat::FieldType::Float);
    const plat::Query* titulos =
        F_Titulo_Receber_Novo ? F_Titulo_Receber_Novo->Q_Titulo_Receber.get() : nullptr;
    // Without a list form, an open query or a row, the key is null. In SQL a comparison with null
    // matches nothing, so the grid comes up empty.
    chave.setValue(titulos && titulos->active() && !titulos->isEmpty()
                       ? titulos->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value()
                       : plat::Value());
    q.open();
}

void TF_Titulo_Receber_Inconsistencias::FormDestroy() {
    forms::TCF_DetailGrid7::FormDestroy();
    if (F_Titulo_Receber_Inconsistencias == this)
        F_Titulo_Receber_Inconsistencias = nullptr;
}

// Takes the key as a double and binds it as a whole number. A title without messages is no error,
// and no commit is issued here.
void apagaInconsistencias(double chave) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.TITULO_RECEB_INCONSISTENCIA "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsInteger(qint64(chave));
    q.execSql();
}

}  // namespace receivables
