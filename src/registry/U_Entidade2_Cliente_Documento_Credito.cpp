/*
 * Edits one credit document of a client: the user types or picks a document type, and the code
 * checks it against the client's registration type. LigaConsulta must come first, because it binds
 * the list's query to dsDocumentacao, which the other row methods use without a null check. It
 * also stores two callbacks that supply the client's code and registration type.
 * dbeTipoDocumentoExit is the common check for typed and picked codes, and Grava adds the due date
 * to a new row before the base class saves it.
 */
#include "registry/U_Entidade2_Cliente_Documento_Credito.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "registry/PesquisaComValores.h"
#include "ui/Dialogs.h"

namespace registry {

// Set by the constructor and cleared by the destructor; it does not own the window.
TF_Entidade2_Cliente_Documento_Credito* F_Entidade2_Cliente_Documento_Credito = nullptr;

namespace {

plat::Field& campoDocumento(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

}  // namespace

// The inner join leaves out a document whose type no longer exists. DESCRICAO comes from the type
// table and is for display, so the write statements do not mention it.
QString TF_Entidade2_Cliente_Documento_Credito::SqlDocumentacao() {
    return QStringLiteral(
        "SELECT D.ID_CLIENTE_DOCUMENTO, D.CODIGO_CLIENTE, D.ID_TIPO_CADASTRO_DOCUMENTO,\n"
        "       D.DATA_VENCIMENTO, D.DATA_ENTREGA, D.USUARIO, T.DESCRICAO\n"
        "  FROM TALDA_FIN.CLIENTE_DOCUMENTOS D\n"
        "  JOIN TALDA_FIN.TIPO_CADASTRO_DOCUMENTO T\n"
        "    ON T.ID_TIPO_CADASTRO_DOCUMENTO = D.ID_TIPO_CADASTRO_DOCUMENTO\n"
        " WHERE D.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY D.ID_CLIENTE_DOCUMENTO");
}

TF_Entidade2_Cliente_Documento_Credito::TF_Entidade2_Cliente_Documento_Credito(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Documento_Credito"));
    setCaption(QStringLiteral("Cliente - Documento Crédito"));
    F_Entidade2_Cliente_Documento_Credito = this;
    // An empty handler, so calling OnCommit on this editor does nothing.
    OnCommit = [](bool) {};

    // The update object is a member of this editor, not of the client screen, so the editor must
    // live as long as the query that LigaConsulta connects to it.
    upd_Documentacao.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE_DOCUMENTOS\n"
        "  (ID_CLIENTE_DOCUMENTO, CODIGO_CLIENTE, ID_TIPO_CADASTRO_DOCUMENTO, DATA_VENCIMENTO,\n"
        "   DATA_ENTREGA, USUARIO)\n"
        "VALUES (:ID_CLIENTE_DOCUMENTO, :CODIGO_CLIENTE, :ID_TIPO_CADASTRO_DOCUMENTO,\n"
        "        :DATA_VENCIMENTO, :DATA_ENTREGA, :USUARIO)"));
    upd_Documentacao.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.CLIENTE_DOCUMENTOS\n"
                       "   SET DATA_VENCIMENTO = :DATA_VENCIMENTO, DATA_ENTREGA = :DATA_ENTREGA,\n"
                       "       USUARIO = :USUARIO\n"
                       " WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO"));
    upd_Documentacao.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE_DOCUMENTOS\n"
                       " WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO"));

    auto* w = new QWidget(body());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new plat::Label(QString(), QStringLiteral("Documento"), w));
    dbeTipoDocumento = new plat::DBEdit(QStringLiteral("dbeTipoDocumento"), w);
    sbTipoDocumento =
        new plat::SpeedButton(QStringLiteral("sbTipoDocumento"), QStringLiteral("..."), w);
    txtDescricao = new plat::DBText(QStringLiteral("txtDescricao"), w);
    h->addWidget(dbeTipoDocumento);
    h->addWidget(sbTipoDocumento);
    h->addWidget(txtDescricao, 1);
    bodyLayout()->addWidget(w);
    bodyLayout()->addStretch();
    dbeTipoDocumento->setDataField(&dsDocumentacao, QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"));
    txtDescricao->setDataField(&dsDocumentacao, QStringLiteral("DESCRICAO"));

    // A refused type becomes an exception, so that code after the exit does not go on with it. The
    // warning was already shown by the check.
    dbeTipoDocumento->onExit = [this](QWidget&) {
        if (!dbeTipoDocumentoExit())
            throw plat::SilentAbort();
    };
    dbeTipoDocumento->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            sbTipoDocumentoClick();
    };
    sbTipoDocumento->onClick = [this](QWidget&) { sbTipoDocumentoClick(); };
    FirstTabField = dbeTipoDocumento;
    resize(520, 160);
}

TF_Entidade2_Cliente_Documento_Credito::~TF_Entidade2_Cliente_Documento_Credito() {
    // The global is cleared only if it still points here, so destroying an older editor does not
    // lose a newer one.
    if (F_Entidade2_Cliente_Documento_Credito == this)
        F_Entidade2_Cliente_Documento_Credito = nullptr;
}

// The callbacks are kept and called at each use, so they give the client's code and registration
// type of that moment, not those at binding time. The insert hook captures this, so the query must
// not insert rows after the editor is gone.
void TF_Entidade2_Cliente_Documento_Credito::LigaConsulta(
    plat::Query& q, std::function<plat::Value()> cliente,
    std::function<plat::Value()> tipoCadastro) {
    cliente_ = std::move(cliente);
    tipoCadastro_ = std::move(tipoCadastro);
    q.sql().setText(SqlDocumentacao());
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd_Documentacao);
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    dsDocumentacao.setDataSet(&q);
}

// Gives a new row its key and its client. The document type stays for the user to fill, and the
// due date waits for Grava because it depends on that type. Without a client callback the client's
// code is left unset.
void TF_Entidade2_Cliente_Documento_Credito::novaLinha() {
    plat::DataSet& q = *dsDocumentacao.dataSet();
    campoDocumento(q, "ID_CLIENTE_DOCUMENTO")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CLIENTE_DOCUMENTOS"))));
    if (cliente_)
        campoDocumento(q, "CODIGO_CLIENTE").setValue(cliente_());
}

// Checks that the row's type belongs to the client's registration type and copies its description
// into the row. Returns false after a warning if it does not, leaving the code in the field.
bool TF_Entidade2_Cliente_Documento_Credito::dbeTipoDocumentoExit() {
    plat::DataSet& q = *dsDocumentacao.dataSet();
    plat::Query c;
    c.sql().setText(
        QStringLiteral("SELECT DESCRICAO FROM TALDA_FIN.TIPO_CADASTRO_DOCUMENTO\n"
                       " WHERE ID_TIPO_CADASTRO_DOCUMENTO = :TIPO\n"
                       "   AND ID_TIPO_CADASTRO = :TIPO_CADASTRO"));
    c.paramByName(QStringLiteral("TIPO"))
        .setValue(campoDocumento(q, "ID_TIPO_CADASTRO_DOCUMENTO").value());
    // Without a callback the parameter is null, and an SQL comparison with null matches nothing,
    // so the type is refused. An empty type code is refused in the same way.
    c.paramByName(QStringLiteral("TIPO_CADASTRO"))
        .setValue(tipoCadastro_ ? tipoCadastro_() : plat::Value());
    c.open();
    if (c.isEmpty()) {
        plat::messageDlg(
            QStringLiteral(
                "Este documento não pertence ao tipo de cadastro informado no cliente !"),
            plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    // A row that is only being viewed is put into edit first, since the description could not be
    // set otherwise.
    if (!q.editing())
        q.edit();
    campoDocumento(q, "DESCRICAO").setValue(c.fieldByName(QStringLiteral("DESCRICAO")).value());
    return true;
}

// Only the types of the client's registration type the client does not hold
// yet are offered.
void TF_Entidade2_Cliente_Documento_Credito::sbTipoDocumentoClick() {
    dbeTipoDocumento->setFocus();
    // The two values at the end restrict the list, while :WordSearch is left to
    // PesquisaComValores. A null registration type offers nothing, because the comparison matches
    // no row. A null client matches no held document, so the list then leaves none of that
    // registration type out.
    const plat::Value v = PesquisaComValores(
        QStringLiteral("SELECT T.DESCRICAO \"Descrição\", T.ID_TIPO_CADASTRO_DOCUMENTO \"Código\"\n"
                       "  FROM TALDA_FIN.TIPO_CADASTRO_DOCUMENTO T\n"
                       " WHERE T.ID_TIPO_CADASTRO = :TIPO_CADASTRO\n"
                       "   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE_DOCUMENTOS D\n"
                       "                    WHERE D.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                       "                      AND D.ID_TIPO_CADASTRO_DOCUMENTO = "
                       "T.ID_TIPO_CADASTRO_DOCUMENTO)\n"
                       "   AND UPPER(T.DESCRICAO) LIKE :WordSearch\n"
                       " ORDER BY T.ID_TIPO_CADASTRO_DOCUMENTO"),
        2,
        {{QStringLiteral("TIPO_CADASTRO"), tipoCadastro_ ? tipoCadastro_() : plat::Value()},
         {QStringLiteral("CODIGO_CLIENTE"), cliente_ ? cliente_() : plat::Value()}});
    // A null result means nothing was chosen, and the row is left as it was.
    if (v.isNull())
        return;
    plat::DataSet& q = *dsDocumentacao.dataSet();
    if (!q.editing())
        q.edit();
    campoDocumento(q, "ID_TIPO_CADASTRO_DOCUMENTO").setValue(v);
    // Setting the code does not fill the description, so the check is called here. It uses the
    // same registration type as the list just offered.
    dbeTipoDocumentoExit();
}

// A new document is due by its type's delivery term, counted from the
// server's clock.
void TF_Entidade2_Cliente_Documento_Credito::Grava() {
    plat::DataSet& q = *dsDocumentacao.dataSet();
    // Only a new row gets a computed due date; changing a stored document keeps the date it has.
    if (q.state() == plat::DataSet::State::Insert) {
        const plat::Value prazo = frame::LookupValue(
            QStringLiteral("TALDA_FIN.TIPO_CADASTRO_DOCUMENTO"), QStringLiteral("PRAZO_ENTREGA"),
            QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"), QString(),
            campoDocumento(q, "ID_TIPO_CADASTRO_DOCUMENTO").value());
        // A type without a term leaves the due date untouched. A term of 30 on 10 March gives 9
        // April, and a fraction is cut off, so 30.7 also counts as 30 days.
        if (!prazo.isNull())
            campoDocumento(q, "DATA_VENCIMENTO")
                .setValue(plat::Value(frame::ServerNow().addDays(qint64(prazo.toDouble()))));
    }
    // The base class saves last, so the due date is already in the row by then.
    TF_DetailGrid2::Grava();
}

}  // namespace registry
