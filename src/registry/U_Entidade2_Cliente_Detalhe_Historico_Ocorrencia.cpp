/*
 * Edits one occurrence of the client's history and can attach a file to it. LigaConsulta gives the
 * client screen's query its SQL, new-row defaults and display columns; the editor's controls are
 * then bound to that same dataset, so the client screen must be open first. The text fields travel
 * with the row through cached updates, while the file contents take a separate path:
 * btnArquivoClick saves the row, writes the file to the table with its own UPDATE, and then puts
 * the file name back into the row. FormShow decides from the row's state and type what may be
 * edited.
 */
#include "registry/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "ui/Dialogs.h"

namespace registry {

// Set by the constructor and cleared by the destructor; it does not own the window.
TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia*
    F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia = nullptr;

namespace {

// Throws a readable error when the client screen is not open, so the callers can use the reference
// without a null check.
TF_Entidade2_Cliente& telaOcorrencia() {
    if (!F_Entidade2_Cliente)
        throw plat::Error(QStringLiteral("A tela do cliente não está aberta."));
    return *F_Entidade2_Cliente;
}

plat::DataSet& ocorrencias() {
    return telaOcorrencia().Q_Ocorrencia;
}

plat::Field& campoOcorrencia(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// Gives the display name of a consultation code, for example "P" gives "SPC", and an empty string
// for an unknown code. The same five pairs stand in the CASE of the list's SELECT and in the radio
// group, so a new code has to be added in all three places.
QString descricaoConsulta(const QString& tipo) {
    static const QHash<QString, QString> nomes = {{QStringLiteral("E"), QStringLiteral("Serasa")},
                                                  {QStringLiteral("S"), QStringLiteral("SCI")},
                                                  {QStringLiteral("P"), QStringLiteral("SPC")},
                                                  {QStringLiteral("Z"), QStringLiteral("Sefaz")},
                                                  {QStringLiteral("O"), QStringLiteral("Outras")}};
    return nomes.value(tipo);
}

}  // namespace

// Sets up the query and update object that belong to tela. The insert hook holds tela by
// reference, so it must not run after that screen is gone.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::LigaConsulta(TF_Entidade2_Cliente& tela) {
    plat::Query& q = tela.Q_Ocorrencia;
    // Rows are read from a view but written to OCORRENCIA_CLIENTE, so columns that only the view
    // or this SELECT gives are not saved. The newest date comes first, and among equal dates the
    // higher sequential number.
    q.sql().setText(QStringLiteral(
        "SELECT V.*, SUBSTR(V.HISTORICO, 1, 250) AS HISTORICO_REDUZIDO,\n"
        "       CASE V.TIPO_CONSULTA WHEN 'E' THEN 'Serasa' WHEN 'S' THEN 'SCI'\n"
        "            WHEN 'P' THEN 'SPC' WHEN 'O' THEN 'Outras' WHEN 'Z' THEN 'Sefaz'\n"
        "       END AS DESC_TIPO_CONSULTA\n"
        "  FROM TALDA_FIN.V_OCORRENCIA_CLIENTE V\n"
        " WHERE V.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY V.DATA DESC, V.SEQUENCIAL_OCORRENCIA_CLIENTE DESC"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&tela.Upd_Ocorrencia);
    // The insert carries the file's name but not its contents, which btnArquivoClick writes later.
    tela.Upd_Ocorrencia.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.OCORRENCIA_CLIENTE\n"
        "  (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, HISTORICO, DATA_AGENDA,\n"
        "   TIPO_OCORRENCIA, TIPO_CONSULTA, NOME_ARQUIVO, ARQUIVO)\n"
        "VALUES (:SEQUENCIAL_OCORRENCIA_CLIENTE, :CODIGO_CLIENTE, :DATA, :HISTORICO, "
        ":DATA_AGENDA,\n"
        "        :TIPO_OCORRENCIA, :TIPO_CONSULTA, :NOME_ARQUIVO, '')"));
    // The file contents are left out here, so saving an edited note does not touch them.
    // NOME_ARQUIVO is written from the row, which is why the row must hold the current name after
    // a file is attached.
    tela.Upd_Ocorrencia.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.OCORRENCIA_CLIENTE\n"
        "   SET CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA = :DATA, HISTORICO = :HISTORICO,\n"
        "       DATA_AGENDA = :DATA_AGENDA, TIPO_OCORRENCIA = :TIPO_OCORRENCIA,\n"
        "       TIPO_CONSULTA = :TIPO_CONSULTA, NOME_ARQUIVO = :NOME_ARQUIVO\n"
        " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE"));
    tela.Upd_Ocorrencia.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_FIN.OCORRENCIA_CLIENTE\n"
        " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE"));
    q.afterInsert = [&tela](plat::DataSet& ds) {
        // The key is drawn from the sequence at insert, before anything is saved, so a cancelled
        // occurrence leaves a gap in the numbers.
        campoOcorrencia(ds, "SEQUENCIAL_OCORRENCIA_CLIENTE")
            .setValue(plat::Value(double(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_ocorrencia_cliente")))));
        campoOcorrencia(ds, "CODIGO_CLIENTE")
            .setValue(tela.qryCliente.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
        // The date comes from the server's clock, not from the workstation's. The user can still
        // change it in dedtData.
        campoOcorrencia(ds, "DATA").setValue(plat::Value(frame::ServerNow()));
        campoOcorrencia(ds, "TIPO_OCORRENCIA").setValue(plat::Value(0));
        // Starts the radio group on "Outras", whose value is "O".
        campoOcorrencia(ds, "TIPO_CONSULTA").setValue(QStringLiteral("O"));
    };
    q.beforePost = [](plat::DataSet& ds) {
        // SUBSTR ran when the rows were read, so an edited note has to be copied to the display
        // column by hand.
        campoOcorrencia(ds, "HISTORICO_REDUZIDO")
            .setValue(campoOcorrencia(ds, "HISTORICO").value());
        const QString nome = descricaoConsulta(campoOcorrencia(ds, "TIPO_CONSULTA").asString());
        // An unknown or empty code leaves the description as it was.
        if (!nome.isEmpty())
            campoOcorrencia(ds, "DESC_TIPO_CONSULTA").setValue(nome);
    };
}

TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::
    TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"));
    setCaption(QStringLiteral("Detalhes Ocorrência"));
    F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia = this;
    // The controls bind to the client screen's data source, so they show and change the list's
    // current row.
    plat::DataSource* ds = &telaOcorrencia().DS_Ocorrencia;

    auto* w = new QWidget(body());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new plat::Label(QString(), QStringLiteral("Data"), w));
    dedtData = new plat::DBEdit(QStringLiteral("dedtData"), w);
    h->addWidget(dedtData);
    h->addStretch();
    bodyLayout()->addWidget(w);
    rgTipoOcorrencia = new plat::DBRadioGroup(QStringLiteral("rgTipoOcorrencia"),
                                              QStringLiteral("Tipo Ocorrência"), body());
    rgTipoOcorrencia->setItems(
        {QStringLiteral("Serasa"), QStringLiteral("SCI"), QStringLiteral("SPC"),
         QStringLiteral("Sefaz"), QStringLiteral("Outras")},
        5);
    // Values pair with the captions above by position: the first button, "Serasa", stores "E" and
    // the fifth, "Outras", stores "O". Reordering one list without the other would store wrong
    // codes.
    rgTipoOcorrencia->values = {QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("P"),
                                QStringLiteral("Z"), QStringLiteral("O")};
    bodyLayout()->addWidget(rgTipoOcorrencia);
    bodyLayout()->addWidget(new plat::Label(QString(), QStringLiteral("Histórico"), body()));
    memHistorico = new plat::DBMemo(QStringLiteral("memHistorico"), body());
    bodyLayout()->addWidget(memHistorico, 1);
    auto* a = new QWidget(body());
    auto* ha = new QHBoxLayout(a);
    ha->setContentsMargins(0, 0, 0, 0);
    edtArquivo = new plat::DBEdit(QStringLiteral("edtArquivo"), a);
    // The name is shown but not typed; it changes when btnArquivoClick attaches a file.
    edtArquivo->setReadOnly(true);
    btnArquivo =
        new plat::SpeedButton(QStringLiteral("btnArquivo"), QStringLiteral("&Anexar Arquivo"), a);
    ha->addWidget(edtArquivo, 1);
    ha->addWidget(btnArquivo);
    bodyLayout()->addWidget(a);
    dedtData->setDataField(ds, QStringLiteral("DATA"));
    rgTipoOcorrencia->setDataField(ds, QStringLiteral("TIPO_CONSULTA"));
    memHistorico->setDataField(ds, QStringLiteral("HISTORICO"));
    edtArquivo->setDataField(ds, QStringLiteral("NOME_ARQUIVO"));
    // The history holds at most 1024 characters.
    memHistorico->onChange = [this](QWidget&) {
        // With 1030 characters the last 6 are dropped, wherever the new text was typed. The test
        // is strict, so a change raised again by setText finds exactly 1024 and stops there. The
        // cursor is moved because replacing the text would not leave it at the end.
        if (memHistorico->text().size() > 1024) {
            memHistorico->setText(memHistorico->text().left(1024));
            memHistorico->moveCursor(QTextCursor::End);
        }
    };
    btnArquivo->onClick = [this](QWidget&) { btnArquivoClick(); };
    resize(560, 380);
}

TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::
    ~TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia() {
    // The controls' handlers capture this, so the controls are destroyed while the object is still
    // whole.
    delete body();
    if (F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia == this)
        F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia = nullptr;
}

// The attachment button is not part of this lock; it depends on whether the row already has a file
// name.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::LiberaEdicao(bool liberar) {
    dedtData->setReadOnly(!liberar);
    rgTipoOcorrencia->setEnabled(liberar);
    memHistorico->setReadOnly(!liberar);
}

// The date is the first field, but the window opens without focusing it.
// An attachment, once there, is replaced only by a new occurrence.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::FormShow() {
    FirstTabField = dedtData;
    plat::DataSet& q = ocorrencias();
    btnArquivo->setEnabled(campoOcorrencia(q, "NOME_ARQUIVO").isNull());
    // The lock needs both conditions: a stored row being edited and type "Z". A row of type "E" in
    // edit stays open, and so does a newly inserted one.
    LiberaEdicao(!(q.state() == plat::DataSet::State::Edit &&
                   campoOcorrencia(q, "TIPO_CONSULTA").asString() == QLatin1String("Z")));
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::B_NovoClick() {
    ExecutaOnExit();
    plat::DataSet& q = ocorrencias();
    if (q.editing())
        TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::GravaItemSatelite(q);
    q.insert();
    // The window stays open for the new row, so what FormShow set for the previous one, a disabled
    // button or locked fields, has to be undone here.
    btnArquivo->setEnabled(true);
    LiberaEdicao(true);
}

// The occurrence is written first, so the file has a row to go to; the file
// is kept as text and as bytes, under its name without the folder.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::btnArquivoClick() {
    // The method is public, so it checks the button's state itself and does not replace an
    // existing attachment when called directly.
    if (!btnArquivo->isEnabled())
        return;
    ExecutaOnExit();
    plat::DataSet& q = ocorrencias();
    TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::GravaItemSatelite(q);
    plat::FileDialogOptions dialogo;
    dialogo.filter = QStringLiteral("|*.txt||*.pdf||*.doc||*.xls");
    QString nome;
    if (plat::Dialogs::current().openFile(dialogo)) {
        QFile f(dialogo.fileName);
        // An unreadable file stops here, before the UPDATE, but the occurrence itself was already
        // saved above.
        if (!f.open(QIODevice::ReadOnly))
            throw plat::Error(QStringLiteral("Não foi possível ler o arquivo ") + dialogo.fileName);
        const QByteArray bytes = f.readAll();
        nome = QFileInfo(dialogo.fileName).fileName();
        plat::Query u;
        // This goes straight to the table and not through the list's update object, whose
        // statements do not carry the contents.
        u.sql().setText(
            QStringLiteral("UPDATE TALDA_FIN.OCORRENCIA_CLIENTE SET\n"
                           "ARQUIVO = :ARQUIVO, NOME_ARQUIVO = :NOME_ARQUIVO,\n"
                           "ARQUIVO_OCORRENCIA = :ARQUIVO_OCORRENCIA \n"
                           "WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = "
                           ":SEQUENCIAL_OCORRENCIA_CLIENTE"));
        // The text copy cannot hold NUL characters; the bytes keep the file whole.
        u.paramByName(QStringLiteral("ARQUIVO"))
            .setAsString(QString::fromUtf8(bytes).remove(QChar(u'\0')));
        u.paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(nome);
        u.paramByName(QStringLiteral("ARQUIVO_OCORRENCIA")).setAsBytes(bytes);
        u.paramByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
            .setValue(campoOcorrencia(q, "SEQUENCIAL_OCORRENCIA_CLIENTE").value());
        u.execSql();
    } else {
        // A cancelled dialog keeps the name the row already had.
        nome = campoOcorrencia(q, "NOME_ARQUIVO").asString();
    }
    // The save above may have ended the edit, and the name can be set only in an editing row.
    if (!q.editing())
        q.edit();
    // No name is stored as null, which FormShow takes as having no attachment and so leaves the
    // button enabled.
    campoOcorrencia(q, "NOME_ARQUIVO").setValue(nome.isEmpty() ? plat::Value() : plat::Value(nome));
}

}  // namespace registry
