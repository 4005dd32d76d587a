/*
 * Builds the photograph, signature and file-list panels and moves bytes between the user's disk
 * and the database. The photograph and the signature are columns of TALDA_RH.FUNCIONARIO, while
 * the digital files are rows of FUNCIONARIO_ARQUIVO keyed by the party. The constructor creates
 * the widgets and ties their clicks to the public methods, but loads no data. The signature and
 * add-file paths go on only when the screen's GravaPessoa succeeds, because their statements need
 * a stored row to refer to. Deleting and opening work on the current row of Q_Arquivo, so
 * AbreArquivos has to run before either does anything.
 */
#include "roles/U_Entidade2_Funcionario_Arquivos.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/ArquivoPrivado.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/FotoPessoa.h"
#include "roles/ImagemDados.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

namespace roles {

namespace {

// Reads the whole file into memory. A file that cannot be opened throws, so the calling method
// stops before its statement runs.
QByteArray leArquivoPessoa(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw plat::Error(QStringLiteral("Não foi possível ler o arquivo %1").arg(caminho));
    return f.readAll();
}

// The chosen path, or empty when the user cancelled.
QString escolheArquivoPessoa(const QString& filtro, const QString& extensao = {}) {
    plat::FileDialogOptions o;
    o.filter = filtro;
    o.defaultExt = extensao;
    if (!plat::Dialogs::current().openFile(o))
        return {};
    return o.fileName;
}

// The key comes from the open party's query and not from the employee row. It is what
// ID_FUNCIONARIO holds in FUNCIONARIO_ARQUIVO, despite that column's name, and both the list and
// the insert take it from here so that they agree.
plat::Value entidadeDosArquivos() {
    return Campo(EntidadeAberta().qryEntidade, "CODIGO_ENTIDADE").value();
}

}  // namespace

// The two parts are joined as they are, so userDataFolder() has to end in a separator.
QString PastaArquivosFuncionario() {
    return plat::shell::userDataFolder() + QStringLiteral("Cobranca/funcionario/");
}

// The screen is kept by reference and its dsFuncionario is bound while the panels are built, so it
// must already hold that member and must outlive this object.
ArquivosFuncionario::ArquivosFuncionario(TF_Entidade2_Funcionario& tela, QWidget* paiFoto,
                                         QWidget* paiAssinatura, plat::TabSheet* paginaArquivos)
    : tela_(tela) {
    montaFoto(paiFoto);
    montaAssinatura(paiAssinatura);
    montaArquivos(paginaArquivos);
}

void ArquivosFuncionario::montaFoto(QWidget* pai) {
    gbFoto = new plat::GroupBox(QStringLiteral("gbFoto"), QStringLiteral("Foto"), pai);
    auto* l = new QVBoxLayout(gbFoto);
    imgFoto = new plat::Image(QStringLiteral("imgFoto"), gbFoto);
    imgFoto->setToolTip(QStringLiteral("Duplo click para selecionar a foto"));
    imgFoto->setFixedSize(120, 150);
    imgFoto->setStretch(true);
    imgFoto->onDblClick = [this](QWidget&) { EscolheFoto(); };
    l->addWidget(imgFoto);
}

void ArquivosFuncionario::montaAssinatura(QWidget* pai) {
    gbAssinatura =
        new plat::GroupBox(QStringLiteral("gbAssinatura"), QStringLiteral("Assinatura"), pai);
    auto* l = new QVBoxLayout(gbAssinatura);
    // The image is bound to the ASSINATURA field, so it follows the employee row and needs no
    // loading method like CarregaFoto. No file name is stored with a signature, hence the fixed
    // "BMP" given to the decoder.
    imgAssinatura = new TDBImagem(QStringLiteral("imgAssinatura"), gbAssinatura,
                                  [](const QByteArray& b) { return DecodificaFoto(b, "BMP"); });
    imgAssinatura->setFixedSize(240, 80);
    imgAssinatura->setStretch(true);
    imgAssinatura->setDataField(&tela_.dsFuncionario, QStringLiteral("ASSINATURA"));
    imgAssinatura->onDblClick = [this](QWidget&) { EscolheAssinatura(); };
    l->addWidget(imgAssinatura);
}

void ArquivosFuncionario::montaArquivos(plat::TabSheet* pagina) {
    Q_Arquivo.setName(QStringLiteral("Q_Arquivo"));
    // The list selects a size expression instead of the ARQUIVO bytes, so opening it does not
    // fetch the contents of each file. AbreArquivo reads the bytes of the one row that was
    // clicked.
    Q_Arquivo.sql().setText(
        QStringLiteral("SELECT A.ID_FUNCIONARIO_ARQUIVO, A.ID_FUNCIONARIO, A.DESCRICAO,\n"
                       "       A.DATA_CRIACAO, %1 AS TAMANHO\n"
                       "  FROM TALDA_RH.FUNCIONARIO_ARQUIVO A\n"
                       " WHERE A.ID_FUNCIONARIO = CAST(:ID_FUNCIONARIO AS numeric)\n"
                       " ORDER BY A.ID_FUNCIONARIO_ARQUIVO")
            .arg(TamanhoArquivoSql(QStringLiteral("A.ARQUIVO"))));
    // The OLD_ parameter stands for the key as it was when the row was read. A delete statement is
    // the only one given, since the grid is read-only and new files go in through
    // AdicionaArquivo's own insert.
    Upd_Arquivo.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO_ARQUIVO\n"
                       " WHERE ID_FUNCIONARIO_ARQUIVO = :OLD_ID_FUNCIONARIO_ARQUIVO"));
    // With cached updates a removed row leaves only the local list at first; the delete statement
    // runs when ExcluiArquivo applies the updates.
    Q_Arquivo.setCachedUpdates(true);
    Q_Arquivo.setUpdateObject(&Upd_Arquivo);
    auto* linhas = new QVBoxLayout(pagina);
    auto* botoes = new QHBoxLayout;
    sbAdicionaArquivo = new plat::SpeedButton(QStringLiteral("sbAdicionaArquivo"),
                                              QStringLiteral("Adiciona Arquivo"), pagina);
    sbExcluiArquivo = new plat::SpeedButton(QStringLiteral("sbExcluiArquivo"),
                                            QStringLiteral("Exclui Arquivo"), pagina);
    sbAdicionaArquivo->onClick = [this](QWidget&) { AdicionaArquivo(); };
    sbExcluiArquivo->onClick = [this](QWidget&) { ExcluiArquivo(); };
    botoes->addWidget(sbAdicionaArquivo);
    botoes->addWidget(sbExcluiArquivo);
    botoes->addStretch(1);
    linhas->addLayout(botoes);
    grdArquivo = new plat::DBGrid(QStringLiteral("grdArquivo"), pagina);
    grdArquivo->setColumns(
        {plat::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360),
         plat::GridColumn(QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 110)});
    grdArquivo->setReadOnly(true);
    grdArquivo->setDataSource(&dsArquivo);
    // The underline is set for the description column alone, and fontSet is raised along with the
    // changed font.
    grdArquivo->onCellStyle = [](int, const plat::GridColumn& c, plat::CellStyle& s) {
        if (c.fieldName == QLatin1String("DESCRICAO")) {
            s.font.setUnderline(true);
            s.fontSet = true;
        }
    };
    grdArquivo->setCursor(Qt::PointingHandCursor);
    // A click on a cell opens the file, as the underlined name suggests.
    QObject::connect(grdArquivo, &QAbstractItemView::clicked, grdArquivo,
                     [this](const QModelIndex&) { plat::guard([this] { AbreArquivo(); }); });
    linhas->addWidget(grdArquivo, 1);
}

// ---------------------------------------------------------------- photograph

void ArquivosFuncionario::CarregaFoto() {
    // A null code means there is no employee row to read a photograph for.
    const plat::Value codigo = tela_.CodigoFuncionario();
    if (codigo.isNull())
        return;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT FOTO, NOME_ARQUIVO_FOTO FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)"));
    q.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(codigo);
    q.open();
    // A missing row, a null column and zero-length bytes are treated alike, so the decoder below
    // is never handed an empty picture from here.
    if (q.isEmpty() || q.field(0).isNull() || q.field(0).asBytes().isEmpty())
        return;
    // The stored name goes to the decoder along with the bytes, which is why EscolheFoto writes
    // both columns in one statement.
    imgFoto->setPicture(DecodificaFoto(q.field(0).asBytes(), q.field(1).asString()));
}

void ArquivosFuncionario::EscolheFoto() {
    if (tela_.qryFuncionario.editing())
        tela_.GravaFuncionario();
    const QString caminho = escolheArquivoPessoa(
        QStringLiteral("Bitmaps (*.bmp)|*.bmp|Jpg (*.jpg)|*.jpg|(*.*)|*.*"), QStringLiteral("bmp"));
    if (caminho.isEmpty())
        return;
    // The bare name, without its folder, is what gets checked, decoded with and stored. For
    // "C:/fotos/ana.jpg" that is "ana.jpg", so the length of the path does not count against the
    // limit.
    const QString nome = QFileInfo(caminho).fileName();
    if (!NomeFotoAceito(nome)) {
        frame::informa(
            QStringLiteral("O nome do arquivo não pode ter mais que trinta caracteres!"));
        return;
    }
    const QByteArray bytes = leArquivoPessoa(caminho);
    // A picture that cannot be shown is refused now rather than failing at
    // every later showing.
    if (DecodificaFoto(bytes, nome).isNull()) {
        frame::erro(QStringLiteral("O arquivo %1 não é uma imagem BMP ou JPEG válida!").arg(nome));
        return;
    }
    // The photograph goes straight to the table through a query of its own and does not pass
    // through the fields of qryFuncionario.
    plat::Query u;
    u.sql().setText(QStringLiteral(
        "UPDATE TALDA_RH.FUNCIONARIO SET FOTO = :FOTO, NOME_ARQUIVO_FOTO = :NOME_ARQUIVO_FOTO\n"
        " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)"));
    u.paramByName(QStringLiteral("FOTO")).setValue(plat::Value(bytes));
    u.paramByName(QStringLiteral("NOME_ARQUIVO_FOTO")).setValue(nome);
    u.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(tela_.CodigoFuncionario());
    u.execSql();
    // The picture is read back from the table, so what is shown is what was stored.
    CarregaFoto();
}

// ---------------------------------------------------------------- signature

void ArquivosFuncionario::EscolheAssinatura() {
    // A refused save ends here, before the user is asked for a file that could not be stored.
    if (!tela_.GravaPessoa())
        return;
    const QString caminho = escolheArquivoPessoa(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    if (caminho.isEmpty())
        return;
    // The dialog's filter does not guarantee the extension, since a user can type another name, so
    // it is tested again before the file is read.
    if (!ExtensaoAssinaturaAceita(caminho)) {
        frame::erro(QStringLiteral(" Arquivo Bitmap(bmp) inválido! "));
        return;
    }
    const QByteArray bytes = leArquivoPessoa(caminho);
    // The field is set so that the bound image shows the new signature; the statement below stores
    // the same bytes at once. Nothing here posts the row, so it is left in edit.
    plat::DataSet& f = tela_.qryFuncionario;
    if (!f.editing())
        f.edit();
    Campo(f, "ASSINATURA").setValue(plat::Value(bytes));
    plat::Query u;
    u.sql().setText(
        QStringLiteral("UPDATE TALDA_RH.FUNCIONARIO SET ASSINATURA = :ASSINATURA\n"
                       " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)"));
    u.paramByName(QStringLiteral("ASSINATURA")).setValue(plat::Value(bytes));
    u.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(tela_.CodigoFuncionario());
    u.execSql();
}

// ---------------------------------------------------------------- digital files

void ArquivosFuncionario::AbreArquivos() {
    // The query is closed first so that the parameter is bound afresh and the list is read again,
    // even when the party is the same.
    Q_Arquivo.close();
    Q_Arquivo.paramByName(QStringLiteral("ID_FUNCIONARIO")).setValue(entidadeDosArquivos());
    Q_Arquivo.open();
}

void ArquivosFuncionario::AdicionaArquivo() {
    plat::DataSet& f = tela_.qryFuncionario;
    // The row's existence is tested first, so the company field is read only when there is a row.
    // Blanks count as no company.
    const bool semEmpresa =
        !tela_.LinhaExiste() || Campo(f, "CODIGO_EMPRESA").asString().trimmed().isEmpty();
    if (semEmpresa) {
        frame::aviso(QStringLiteral("A Empresa deve ser selecionada"));
        return;
    }
    struct Reabre {
        ArquivosFuncionario& a;
        ~Reabre() { a.AbreArquivos(); }
    } reabre{*this};
    if (!tela_.GravaPessoa())
        return;
    // An empty filter offers files of any kind. A cancelled dialog gives an empty path and
    // therefore an empty name, and both are caught below together with a typed name that does not
    // exist.
    const QString caminho = escolheArquivoPessoa(QString());
    const QString nome = QFileInfo(caminho).fileName();
    if (caminho.isEmpty() || !QFileInfo::exists(caminho) || nome.trimmed().isEmpty())
        return;
    plat::Query i;
    i.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_RH.FUNCIONARIO_ARQUIVO\n"
        "  (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, DATA_CRIACAO, ARQUIVO)\n"
        "VALUES (:ID_FUNCIONARIO_ARQUIVO, :ID_FUNCIONARIO, :DESCRICAO, :DATA_CRIACAO, :ARQUIVO)"));
    i.paramByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO"))
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_RH.SQ_FUNCIONARIO_ARQUIVO"))));
    i.paramByName(QStringLiteral("ID_FUNCIONARIO")).setValue(entidadeDosArquivos());
    i.paramByName(QStringLiteral("DESCRICAO")).setValue(nome);
    i.paramByName(QStringLiteral("DATA_CRIACAO")).setValue(plat::Value(frame::ServerNow()));
    // The file is read while the parameters are being bound, so an unreadable one throws before
    // execSql and no row is inserted.
    i.paramByName(QStringLiteral("ARQUIVO")).setValue(plat::Value(leArquivoPessoa(caminho)));
    i.execSql();
}

void ArquivosFuncionario::ExcluiArquivo() {
    if (!Q_Arquivo.active() || Q_Arquivo.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir o arquivo?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // The removal is local until applyUpdates sends the delete. If that fails, cancelUpdates puts
    // the row back in the list and the error travels on; if it succeeds, commitUpdates clears the
    // cache before the list is read again.
    Q_Arquivo.remove();
    try {
        Q_Arquivo.applyUpdates();
    } catch (...) {
        Q_Arquivo.cancelUpdates();
        throw;
    }
    Q_Arquivo.commitUpdates();
    AbreArquivos();
}

void ArquivosFuncionario::AbreArquivo() {
    if (!Q_Arquivo.active() || Q_Arquivo.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT ARQUIVO FROM TALDA_RH.FUNCIONARIO_ARQUIVO\n"
                       " WHERE ID_FUNCIONARIO_ARQUIVO = CAST(:ID_FUNCIONARIO_ARQUIVO AS numeric)"));
    q.paramByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO"))
        .setValue(Campo(Q_Arquivo, "ID_FUNCIONARIO_ARQUIVO").value());
    q.open();
    // The listed row may have been deleted by another user since the list was opened; then there
    // is nothing to open.
    if (q.isEmpty())
        return;
    const QString guardado = Campo(Q_Arquivo, "DESCRICAO").asString();
    const QString caminho =
        frame::GravaArquivoPrivado(PastaArquivosFuncionario(), guardado, q.field(0).asBytes());
    // An empty path is how the write reports failure. Throwing here keeps openDocument from being
    // called without a file.
    if (caminho.isEmpty())
        throw plat::Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(guardado));
    plat::shell::openDocument(caminho);
}

}  // namespace roles
