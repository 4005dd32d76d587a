/*
 * Edits one certificate of a client in a query owned by another screen. LigaConsulta turns that
 * query into the editor's table: it sets the statement, the update object with its insert, update
 * and delete, and the two events. A new row gets its key, client and expiry date in the
 * after-insert event, and the before-post event stops a row that lacks a number, a protocol or a
 * date. The editor does not open the query itself.
 */
#include "registry/U_Entidade2_Cliente_CND.h"

#include <QFormLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace registry {

TF_Entidade2_Cliente_CND* F_Entidade2_Cliente_CND = nullptr;

namespace {

plat::Field& campoCND(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// Every value the row was read with; a null matches a null, so a
// certificate read without protocol can still be changed.
const QString kCNDComoLido = QStringLiteral(
    " WHERE ID_CLIENTE_CND IS NOT DISTINCT FROM :OLD_ID_CLIENTE_CND\n"
    "   AND CODIGO_CLIENTE IS NOT DISTINCT FROM :OLD_CODIGO_CLIENTE\n"
    "   AND NUMERO IS NOT DISTINCT FROM :OLD_NUMERO\n"
    "   AND PROTOCOLO IS NOT DISTINCT FROM :OLD_PROTOCOLO\n"
    "   AND DATA_VALIDADE IS NOT DISTINCT FROM :OLD_DATA_VALIDADE");

}  // namespace

// Without NULLS LAST a descending order would put certificates without a date on top. Equal dates
// are settled by the higher key first, which keeps the order stable between reads.
QString TF_Entidade2_Cliente_CND::SqlCND() {
    return QStringLiteral(
        "SELECT X.* FROM TALDA_FIN.CLIENTE_CND X\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY X.DATA_VALIDADE DESC NULLS LAST, X.ID_CLIENTE_CND DESC");
}

TF_Entidade2_Cliente_CND::TF_Entidade2_Cliente_CND(QWidget* owner) : forms::TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_CND"));
    setCaption(QStringLiteral("Certidão de Negatividade de Débitos"));
    F_Entidade2_Cliente_CND = this;
    OnCommit = [](bool) {};

    updCND.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE_CND\n"
        "  (ID_CLIENTE_CND, CODIGO_CLIENTE, NUMERO, PROTOCOLO, DATA_VALIDADE)\n"
        "VALUES (:ID_CLIENTE_CND, :CODIGO_CLIENTE, :NUMERO, :PROTOCOLO, :DATA_VALIDADE)"));
    // The plain parameters carry the new values and the OLD_ ones the values as read. The key is
    // among both, so the row is still found by its former key if that changes.
    updCND.modifySql().setText(
        QStringLiteral(
            "UPDATE TALDA_FIN.CLIENTE_CND\n"
            "   SET ID_CLIENTE_CND = :ID_CLIENTE_CND, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
            "       NUMERO = :NUMERO, PROTOCOLO = :PROTOCOLO,\n"
            "       DATA_VALIDADE = :DATA_VALIDADE\n") +
        kCNDComoLido);
    updCND.deleteSql().setText(QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE_CND\n") +
                               kCNDComoLido);

    auto* form = new QFormLayout();
    txtCodigo = new plat::DBText(QStringLiteral("txtCodigo"), body());
    edtNome = new plat::DBEdit(QStringLiteral("edtNome"), body());
    edtProtocolo = new plat::DBEdit(QStringLiteral("edtProtocolo"), body());
    edtDataValidade = new plat::DBDateEdit(QStringLiteral("edtDataValidade"), body());
    form->addRow(QStringLiteral("Código"), txtCodigo);
    form->addRow(QStringLiteral("Número"), edtNome);
    form->addRow(QStringLiteral("Protocolo"), edtProtocolo);
    form->addRow(QStringLiteral("Data Validade"), edtDataValidade);
    bodyLayout()->addLayout(form);
    bodyLayout()->addStretch();
    txtCodigo->setDataField(&dsCND, QStringLiteral("ID_CLIENTE_CND"));
    edtNome->setDataField(&dsCND, QStringLiteral("NUMERO"));
    edtProtocolo->setDataField(&dsCND, QStringLiteral("PROTOCOLO"));
    edtDataValidade->setDataField(&dsCND, QStringLiteral("DATA_VALIDADE"));
    FirstTabField = edtNome;
    resize(460, 200);
}

TF_Entidade2_Cliente_CND::~TF_Entidade2_Cliente_CND() {
    // A later instance may have taken over the global pointer, which must then stay as it is.
    if (F_Entidade2_Cliente_CND == this)
        F_Entidade2_Cliente_CND = nullptr;
}

// The query keeps a pointer to updCND and handlers that capture this object, so the editor must
// live as long as the query is used. The caller still has to bind CODIGO_CLIENTE and open it.
void TF_Entidade2_Cliente_CND::LigaConsulta(plat::Query& q, std::function<plat::Value()> cliente) {
    cliente_ = std::move(cliente);
    q.sql().setText(SqlCND());
    q.setCachedUpdates(true);
    q.setUpdateObject(&updCND);
    q.afterInsert = [this](plat::DataSet&) { qryCNDAfterInsert(); };
    q.beforePost = [this](plat::DataSet&) { qryCNDBeforePost(); };
    dsCND.setDataSet(&q);
}

// The key is drawn from the sequence at insert, not at post, so a cancelled row leaves a gap in
// the numbers.
void TF_Entidade2_Cliente_CND::qryCNDAfterInsert() {
    plat::DataSet& q = *dsCND.dataSet();
    campoCND(q, "ID_CLIENTE_CND")
        .setValue(
            plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CLIENTE_CND"))));
    // The client is asked for at each insert, so the row follows whichever client the screen shows
    // then.
    campoCND(q, "CODIGO_CLIENTE").setValue(cliente_ ? cliente_() : plat::Value());
    // The default expiry is thirty days after the server's date, at midnight: 10 March gives 9
    // April 00:00.
    campoCND(q, "DATA_VALIDADE")
        .setValue(plat::Value(QDateTime(frame::ServerNow().date().addDays(30), QTime(0, 0))));
}

void TF_Entidade2_Cliente_CND::qryCNDBeforePost() {
    plat::DataSet& q = *dsCND.dataSet();
    // The exception is what stops the post. It comes last, after the message and after the focus
    // has moved to the field to be filled.
    const auto recusa = [](const QString& texto, QWidget* campo) {
        plat::messageDlg(texto, plat::MsgType::Warning, plat::Btn::Ok);
        if (!campo->hasFocus() && campo->isVisible() && campo->isEnabled())
            campo->setFocus();
        throw plat::SilentAbort();
    };
    // A number made only of blanks counts as missing. The checks run in turn, so only the first
    // missing value is reported at each attempt.
    if (campoCND(q, "NUMERO").asString().trimmed().isEmpty())
        recusa(
            QStringLiteral("ATENÇÃO! É necessário informar o Número da CND, por favor verifique."),
            edtNome);
    if (campoCND(q, "PROTOCOLO").asString().trimmed().isEmpty())
        recusa(QStringLiteral(
                   "ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."),
               edtProtocolo);
    if (campoCND(q, "DATA_VALIDADE").isNull())
        recusa(QStringLiteral(
                   "ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."),
               edtDataValidade);
}

}  // namespace registry
