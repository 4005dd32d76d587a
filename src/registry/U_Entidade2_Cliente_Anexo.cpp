/*
 * Lists the files attached to one client and lets the user add, change, delete and open them.
 * CodigoCliente must be set before the form is shown, since it filters the list and is written
 * into new rows. Record changes go through AcaoRegistro, which hands the shared table to a detail
 * form and rereads the list afterwards. Opening a file fetches its content from the database,
 * writes it to a folder kept per database user and passes the path to the desktop.
 */
#include "registry/U_Entidade2_Cliente_Anexo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Error.h"
#include "frame/ArquivoPrivado.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente_Anexo_Detalhe.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// The content stays out of the list: it is read when a file is opened.
const QString kSqlAnexos = QStringLiteral(
    "SELECT X.ID_ANEXO, X.CODIGO_CLIENTE, X.OBSERVACAO, X.NOME_ANEXO, X.DATA, X.USUARIO\n"
    "  FROM TALDA_FIN.ANEXO_CLIENTE X\n"
    " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    " ORDER BY X.DATA, X.ID_ANEXO");

// Types a desktop opens as documents; anything else is asked about first.
const QStringList kDocumentosAnexo = {"pdf",  "txt", "doc", "docx", "xls",
                                      "xlsx", "odt", "ods", "png",  "jpg"};

QString pastaPrivadaAnexo() {
    // The name is trimmed and put in lower case, so "CAIXA1 " gives a folder ending in
    // "cobranca-anexos-caixa1".
    return frame::DiretorioTemporario() + QStringLiteral("/cobranca-anexos-") +
           frame::CurrentDbUser().trimmed().toLower();
}

}  // namespace

TF_Entidade2_Cliente_Anexo::TF_Entidade2_Cliente_Anexo(QWidget* owner)
    : forms::TF_EntryGrid5(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Anexo"));
    setCaption(QStringLiteral("Anexos"));

    MainTable.sql().setText(kSqlAnexos);
    MainTable.setCachedUpdates(true);
    // Only the key, the client and the comment are written by this statement; the date, user and
    // file name shown in the list are not part of it.
    UPD_MainTable.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.ANEXO_CLIENTE (ID_ANEXO, CODIGO_CLIENTE, OBSERVACAO)\n"
        "VALUES (:ID_ANEXO, :CODIGO_CLIENTE, :OBSERVACAO)"));
    UPD_MainTable.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.ANEXO_CLIENTE\n"
                       "   SET ID_ANEXO = :ID_ANEXO, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
                       "       OBSERVACAO = :OBSERVACAO\n"
                       " WHERE ID_ANEXO = :OLD_ID_ANEXO"));
    UPD_MainTable.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = :OLD_ID_ANEXO"));
    MainTable.afterInsert = [this](plat::DataSet& q) {
        // The key is taken from the sequence at insert time, and the client code is the one the
        // form was opened with.
        q.fieldByName(QStringLiteral("ID_ANEXO"))
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_ANEXO_CLIENTE"))));
        q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(CodigoCliente);
    };

    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 120),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100),
         plat::GridColumn(QStringLiteral("NOME_ANEXO"), QStringLiteral("Anexo"), 220),
         plat::GridColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Comentário"), 300)});
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    Grid = DBGrid1;
    bodyLayout()->addWidget(DBGrid1, 1);

    B_Abrir = ToolBar1->insertButton(QStringLiteral("B_Abrir"), QStringLiteral("&Abrir"),
                                     QStringLiteral("Abre o arquivo anexado"), B_Sair);
    B_Abrir->onClick = [this](QWidget&) { B_AbrirClick(); };
    // The three buttons share one method, which tells them apart by pointer. A double click on the
    // grid passes the modify button and so acts as a change.
    B_Novo->onClick = [this](QWidget&) { AcaoRegistro(B_Novo); };
    B_Altera->onClick = [this](QWidget&) { AcaoRegistro(B_Altera); };
    B_Exclui->onClick = [this](QWidget&) { AcaoRegistro(B_Exclui); };
    DBGrid1->onDblClick = [this](QWidget&) { AcaoRegistro(B_Altera); };
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    resize(760, 420);
}

void TF_Entidade2_Cliente_Anexo::FormShow() {
    // The query is closed and given the current client before the base class handles the showing,
    // so rows of an earlier client are not kept.
    MainTable.close();
    MainTable.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(CodigoCliente);
    TF_EntryGrid5::FormShow();
}

void TF_Entidade2_Cliente_Anexo::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    // After the base handling the list is bound to the client again and reopened, so it ends up
    // showing this client's files as they are stored. AcaoRegistro relies on this for its refresh.
    MainTable.close();
    MainTable.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(CodigoCliente);
    MainTable.open();
}

void TF_Entidade2_Cliente_Anexo::AcaoRegistro(plat::SpeedButton* botao) {
    auto* editor = plat::Form::create<TF_Entidade2_Cliente_Anexo_Detalhe>(this);
    try {
        // The editor works on the list's own table and data source, so these must be handed over
        // before an action starts.
        editor->usaTabela(MainTable, DS_MainTable);
        if (botao == B_Novo)
            editor->NovoRegistro(MainTable);
        else if (botao == B_Exclui)
            editor->ExcluiRegistro(MainTable, true, 0);
        else
            editor->AlteraRegistro(MainTable);
    } catch (...) {
        // The list is reread after a failure too, so that it shows what is stored and not a
        // half-made change. The error then goes on to the caller.
        editor->release();
        B_LocalizaClick();
        throw;
    }
    editor->release();
    B_LocalizaClick();
}

QString TF_Entidade2_Cliente_Anexo::CaminhoAnexo(const QString& nomeArmazenado) {
    const QString nome = frame::NomeArquivoGuardado(nomeArmazenado);
    // An empty result means there is no usable name, and B_AbrirClick treats the empty path as a
    // missing attachment.
    if (nome.isEmpty())
        return QString();
    // cleanPath drops doubled and trailing slashes, so a folder such as "/tmp//x/" is joined to
    // the name as "/tmp/x/name".
    return QDir::cleanPath(pastaPrivadaAnexo()) + QLatin1Char('/') + nome;
}

void TF_Entidade2_Cliente_Anexo::B_AbrirClick() {
    if (!MainTable.active() || MainTable.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT NOME_ANEXO, ANEXO FROM TALDA_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = :ID_ANEXO"));
    q.paramByName(QStringLiteral("ID_ANEXO"))
        .setValue(MainTable.fieldByName(QStringLiteral("ID_ANEXO")).value());
    q.open();
    const QString caminho =
        q.isEmpty() ? QString()
                    : CaminhoAnexo(q.fieldByName(QStringLiteral("NOME_ANEXO")).asString());
    // The path is tested first. It is also empty when the row no longer exists, so the content
    // field is read only if there is a row.
    if (caminho.isEmpty() || q.fieldByName(QStringLiteral("ANEXO")).isNull()) {
        plat::messageDlg(QStringLiteral("Não há aquivo em anexo! Verifique."),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    const QString nome = QFileInfo(caminho).fileName();
    // The suffix is the part after the last dot, compared in lower case: "Nota.PDF" opens at once,
    // while "nota.pdf.zip" counts as "zip" and is asked about. Any answer other than yes leaves
    // without writing a file.
    if (!kDocumentosAnexo.contains(QFileInfo(nome).suffix().toLower()) &&
        plat::messageDlg(QStringLiteral("O anexo \"%1\" não é um documento conhecido. Deseja "
                                        "abri-lo assim mesmo?")
                             .arg(nome),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // An empty result means the file was not written, and the exception keeps the open below from
    // running. The folder and name are those that make up caminho, so the file opened is the one
    // just written.
    if (frame::GravaArquivoPrivado(pastaPrivadaAnexo(), nome,
                                   q.fieldByName(QStringLiteral("ANEXO")).asBytes())
            .isEmpty())
        throw plat::Error(QStringLiteral("Não foi possível gravar o anexo em ") + caminho);
    frame::AbreArquivo(caminho);
}

}  // namespace registry
