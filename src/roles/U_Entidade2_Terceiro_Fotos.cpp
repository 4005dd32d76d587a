/*
 * Shows, stores and opens a third party's images along two paths. The portrait and the signature
 * are columns of the person's row: the chosen file is read, decoded as a test and written by a
 * direct UPDATE keyed by the person code. The photo files are rows of Q_Arquivo, a query with
 * cached updates, drawn into the four images that montaFotos makes. Adding and deleting go through
 * that cache under a savepoint and then read the list again. montaFotos has to run first, since
 * the handlers use the buttons it creates.
 */
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Savepoint.h"
#include "frame/ArquivoPrivado.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/FotoPessoa.h"
#include "roles/U_Entidade2_Terceiro.h"
#include "shell/Shell.h"
#include "ui/Dialogs.h"

// The third party's pictures: the portrait and the signature kept in its
// row (each written by its own statement the moment it is chosen) and the
// person's photo files, the same list the employee screen shows.

namespace roles {

namespace {

// The chosen file, or empty when the dialog was cancelled.
QString escolheArquivoTerceiro(const char* filtro) {
    plat::FileDialogOptions o;
    o.filter = QString::fromUtf8(filtro);
    if (!plat::Dialogs::current().openFile(o))
        return {};
    return o.fileName;
}

// A file that cannot be opened throws here, before the caller reaches its UPDATE, so the stored
// picture stays as it was.
QByteArray leArquivoTerceiro(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw plat::Error(QStringLiteral("Não foi possível ler o arquivo %1").arg(caminho));
    return f.readAll();
}

// A picture written into the row at once, in the open transaction or, with
// none, committed on its own.
void gravaImagemTerceiro(const QString& sets, const plat::Value& codigo,
                         std::initializer_list<std::pair<const char*, plat::Value>> valores) {
    plat::Query q;
    // The SET list enters the text through %1 while the values travel as parameters. The names in
    // valores must therefore match the placeholders written in sets; CODIGO_FUNCIONARIO is added
    // here and need not be passed.
    q.sql().setText(QStringLiteral("UPDATE TALDA_RH.FUNCIONARIO SET %1\n"
                                   " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS "
                                   "numeric)")
                        .arg(sets));
    for (const auto& [nome, valor] : valores)
        q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(codigo);
    plat::Database& db = frame::db();
    if (db.inTransaction()) {
        // Inside an open transaction nothing is committed here: the picture becomes permanent when
        // the owner of that transaction commits, and goes with it on a rollback.
        plat::Savepoint marca(db);
        q.execSql();
        marca.release();
        return;
    }
    db.startTransaction();
    try {
        q.execSql();
        db.commit();
    } catch (...) {
        // The transaction was started here, so it must also be ended here on failure. The
        // exception goes on to the caller, which then skips whatever follows the write.
        db.rollback();
        throw;
    }
}

QString pastaFotosTerceiro() {
    // No separator is added between the two parts, so userDataFolder must already end with one.
    return plat::shell::userDataFolder() + QStringLiteral("Cobranca/pessoas/");
}

}  // namespace

void TF_Entidade2_Terceiro::montaFotos() {
    auto* coluna = new QVBoxLayout(tsFotos);
    auto* grade = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* img = new plat::Image(QStringLiteral("imgArquivo%1").arg(i + 1), tsFotos);
        img->setMinimumSize(180, 140);
        img->setAlignment(Qt::AlignCenter);
        img->onDblClick = [this](QWidget&) { AbreArquivo(); };
        // Two images to a row: i / 2 gives the row and i % 2 the column, so i = 3 lands in row 1,
        // column 1.
        grade->addWidget(img, i / 2, i % 2);
        // The order of this vector is the order in which mostraArquivos hands out the pictures:
        // left to right, then down.
        imgArquivos.push_back(img);
    }
    coluna->addLayout(grade, 1);
    auto* linha = new QHBoxLayout;
    B_AdicionaArquivo = new plat::SpeedButton(QStringLiteral("B_AdicionaArquivo"),
                                              QStringLiteral("Adiciona Arquivo"), tsFotos);
    B_AdicionaArquivo->onClick = [this](QWidget&) { AdicionaArquivo(); };
    B_ExcluiArquivo = new plat::SpeedButton(QStringLiteral("B_ExcluiArquivo"),
                                            QStringLiteral("Exclui Arquivo"), tsFotos);
    B_ExcluiArquivo->onClick = [this](QWidget&) { ExcluiArquivo(); };
    linha->addWidget(B_AdicionaArquivo);
    linha->addWidget(B_ExcluiArquivo);
    linha->addStretch(1);
    coluna->addLayout(linha);
}

// ---------------------------------------------------------------- portrait and signature

void TF_Entidade2_Terceiro::CarregaFoto() {
    // Reads the table rather than qryFuncionario, because the portrait is written by its own
    // UPDATE and the open row does not know of it. With no code, no row or no stored picture,
    // imgFoto is not touched.
    const plat::Value codigo = CodigoFuncionario();
    if (codigo.isNull())
        return;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT FOTO, NOME_ARQUIVO_FOTO FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)"));
    q.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(codigo);
    q.open();
    if (q.isEmpty() || q.field(0).isNull())
        return;
    imgFoto->setPicture(DecodificaFoto(q.field(0).asBytes(), q.field(1).asString()));
}

void TF_Entidade2_Terceiro::imgFotoDblClick() {
    // The UPDATE finds the row by its code, so a row still being typed has to be stored first; one
    // not yet in the table would match nothing. A refused save ends the action before the dialog
    // opens.
    if (qryFuncionario.editing() && !GravaTerceiro())
        return;
    const QString arquivo =
        escolheArquivoTerceiro("Bitmaps (*.bmp)|*.bmp|Jpg (*.jpg)|*.jpg|(*.*)|*.*");
    if (arquivo.isEmpty())
        return;
    const QString nome = QFileInfo(arquivo).fileName();
    // The bare name is tested before the file is read, since it is stored next to the bytes and
    // given to the decoder again in CarregaFoto. No return follows aborta: the code relies on it
    // not coming back.
    if (!NomeFotoAceito(nome)) {
        frame::informa(
            QStringLiteral("O nome do arquivo não pode ter mais que trinta caracteres!"));
        frame::aborta();
    }
    const QByteArray bytes = leArquivoTerceiro(arquivo);
    // A picture no one can show is refused before it is stored.
    if (DecodificaFoto(bytes, nome).isNull()) {
        frame::erro(QStringLiteral("O arquivo %1 não é uma imagem BMP ou JPEG válida!").arg(nome));
        frame::aborta();
    }
    gravaImagemTerceiro(QStringLiteral("FOTO = :FOTO, NOME_ARQUIVO_FOTO = :NOME_ARQUIVO_FOTO"),
                        CodigoFuncionario(),
                        {{"FOTO", plat::Value(bytes)}, {"NOME_ARQUIVO_FOTO", plat::Value(nome)}});
    CarregaFoto();
}

// The signature takes bitmaps only, tested first by file name and then by decoding the bytes.
// Either refusal shows the same message and returns before anything is written.
void TF_Entidade2_Terceiro::imgAssinaturaDblClick() {
    if (!linhaPrimeiro())
        return;
    const QString arquivo = escolheArquivoTerceiro("Bitmaps (*.bmp)|*.bmp");
    if (arquivo.isEmpty())
        return;
    if (!ExtensaoAssinaturaAceita(arquivo)) {
        frame::erro(QStringLiteral(" Arquivo Bitmap(bmp) inválido! "));
        return;
    }
    const QByteArray bytes = leArquivoTerceiro(arquivo);
    const QImage assinatura = DecodificaFoto(bytes, QStringLiteral("BMP"));
    if (assinatura.isNull()) {
        frame::erro(QStringLiteral(" Arquivo Bitmap(bmp) inválido! "));
        return;
    }
    imgAssinatura->setPicture(assinatura);
    gravaImagemTerceiro(QStringLiteral("ASSINATURA = :ASSINATURA"), CodigoFuncionario(),
                        {{"ASSINATURA", plat::Value(bytes)}});
}

// ---------------------------------------------------------------- photo files

// The files belong to the party, not to one of its rows: they are listed
// by the party's code.
void TF_Entidade2_Terceiro::abreArquivos() {
    Q_Arquivo.close();
    Q_Arquivo.paramByName(QStringLiteral("ID_FUNCIONARIO"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "CODIGO_ENTIDADE").value());
    Q_Arquivo.open();
    mostraArquivos();
}

void TF_Entidade2_Terceiro::mostraArquivos() {
    // The counter i runs through both loops. With two files the first loop fills images 0 and 1
    // and leaves i at 2, and the second clears 2 and 3. With six files the first loop stops at
    // four and the second has nothing to do. A closed query clears them all.
    int i = 0;
    if (Q_Arquivo.active()) {
        for (Q_Arquivo.first(); !Q_Arquivo.eof() && i < int(imgArquivos.size()); Q_Arquivo.next())
            imgArquivos[size_t(i++)]->setPicture(
                DecodificaFoto(Campo(Q_Arquivo, "ARQUIVO").asBytes(), QStringLiteral("JPG")));
        // Deleting and opening work on the current row, so the cursor must not be left where the
        // drawing loop stopped.
        Q_Arquivo.first();
    }
    for (; i < int(imgArquivos.size()); ++i)
        imgArquivos[size_t(i)]->setPicture({});
}

void TF_Entidade2_Terceiro::AdicionaArquivo() {
    if (!B_AdicionaArquivo->isEnabled() || !linhaPrimeiro())
        return;
    poeEmEdicao();
    const QString arquivo = escolheArquivoTerceiro(
        "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg;|TeeChart (JPEG Image File (*.jpg)|*.jpg|JPEG Image "
        "File (*.jpeg)|*.jpeg|Bitmap (*.bmp)|*.bmp");
    if (arquivo.isEmpty()) {
        frame::erro(QStringLiteral(" Arquivo inválido! "));
        return;
    }
    if (!Q_Arquivo.active())
        abreArquivos();
    try {
        // The order matters: post puts the row in the cache, applyUpdates sends the INSERT, and
        // commitUpdates clears the pending state only once the savepoint has been released.
        plat::Savepoint marca(frame::db());
        Q_Arquivo.append();
        Campo(Q_Arquivo, "ID_FUNCIONARIO_ARQUIVO")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_RH.SQ_FUNCIONARIO_ARQUIVO"))));
        // The same party code that abreArquivos filters by; with another value the new file would
        // not appear in the list.
        Campo(Q_Arquivo, "ID_FUNCIONARIO")
            .setValue(Campo(EntidadeAberta().qryEntidade, "CODIGO_ENTIDADE").value());
        Campo(Q_Arquivo, "DESCRICAO").setValue(QFileInfo(arquivo).fileName());
        frame::CarregaImagemBlob(Q_Arquivo, QStringLiteral("ARQUIVO"), arquivo);
        Q_Arquivo.post();
        Q_Arquivo.applyUpdates();
        marca.release();
        Q_Arquivo.commitUpdates();
    } catch (const plat::SilentAbort&) {
        throw;
    } catch (...) {
        // The failure may come before or after the post. A row still in edit is cancelled first,
        // then cancelUpdates drops what was already cached, so that a later applyUpdates does not
        // send it again.
        if (Q_Arquivo.editing())
            Q_Arquivo.cancel();
        Q_Arquivo.cancelUpdates();
        frame::erro(QStringLiteral("Erro ao Carregar Arquivo!"));
    }
    abreArquivos();
}

void TF_Entidade2_Terceiro::ExcluiArquivo() {
    if (!B_ExcluiArquivo->isEnabled() || !Q_Arquivo.active() || Q_Arquivo.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir o arquivo?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Savepoint marca(frame::db());
    Q_Arquivo.remove();
    Q_Arquivo.applyUpdates();
    marca.release();
    Q_Arquivo.commitUpdates();
    abreArquivos();
}

// The picture is opened from the user's own folder, under its bare name.
void TF_Entidade2_Terceiro::AbreArquivo() {
    if (!Q_Arquivo.active() || Q_Arquivo.isEmpty()) {
        frame::erro(QStringLiteral("Não há foto a ser exbida, cadastre ao menos uma!"));
        return;
    }
    const QString nome = frame::NomeArquivoGuardado(Campo(Q_Arquivo, "DESCRICAO").asString());
    const QString caminho = frame::GravaArquivoPrivado(pastaFotosTerceiro(), nome,
                                                       Campo(Q_Arquivo, "ARQUIVO").asBytes());
    // An empty path means the file could not be written; testing it first keeps openDocument from
    // being called without one. Both failures share one message.
    if (caminho.isEmpty() || !plat::shell::openDocument(caminho))
        frame::erro(QStringLiteral("Não foi possível abrir o arquivo %1!").arg(nome));
}

}  // namespace roles
