/*
 * Turns the rows of the title list into a CSV file, a preview or a stored PDF, and starts a new
 * title from an existing one. Export, list printing and reopening work on Q_Titulo_Receber, the
 * dataset the grid and the detail share, so they move or change what the user has on screen. The
 * manual title's report has its own query, Q_RelatorioTituloReceber, which criaExportacao must
 * create before GeraRelatorio can run. Storing the PDF commits the session, while reopening posts
 * nothing here and hands the inserted record to the detail.
 */
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QDir>
#include <QFile>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"
#include "receivables/TituloReceberRelatorios.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "ui/Dialogs.h"

// Export, printing, the manual title's report and reopening.

namespace receivables {

namespace {

// The blocks that ended in COMMIT: the statements, then the session's commit,
// which takes whatever else the screen had pending too.
void commitaComoOBlocoDaLista() {
    // With no transaction open there is nothing to commit, and the call does nothing.
    if (frame::db().inTransaction())
        frame::db().commit();
}

void mostraNoPreview(QWidget* dono, plat::report::Report& relatorio) {
    forms::TF_Preview::Mostra(relatorio, dono);
}

// The PDF of the report as the title's one attachment: replaced when there is
// one, added otherwise.
void guardaAnexo(qint64 chave, const QString& nome, const QByteArray& pdf) {
    plat::Query u;
    u.sql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :NOME_RELATORIO, "
        "RELATORIO_APROVACAO = :RELATORIO_APROVACAO "
        "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    u.paramByName(QStringLiteral("NOME_RELATORIO")).setAsString(nome);
    u.paramByName(QStringLiteral("RELATORIO_APROVACAO")).setAsBytes(pdf);
    u.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsInteger(chave);
    u.execSql();
    // No row touched by the UPDATE means the title has no attachment yet, so the row is inserted
    // under a new sequence number. Testing the count of the UPDATE saves a separate query for
    // existence.
    if (u.rowsAffected() == 0) {
        plat::Query i;
        i.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, "
            "SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, RELATORIO_APROVACAO) "
            "VALUES (nextval('talda_fin.sq_titulo_receber_anexo'), :SEQUENCIAL_TITULO_RECEBER, "
            ":NOME_RELATORIO, :RELATORIO_APROVACAO)"));
        i.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsInteger(chave);
        i.paramByName(QStringLiteral("NOME_RELATORIO")).setAsString(nome);
        i.paramByName(QStringLiteral("RELATORIO_APROVACAO")).setAsBytes(pdf);
        i.execSql();
    }
    commitaComoOBlocoDaLista();
}

}  // namespace

// Needs PopupMenu1 and DS_Titulo_Receber in place already. The button b_exportar is first used
// when the menu item is clicked, so it may be created later.
void TF_Titulo_Receber_Novo::criaExportacao() {
    Q_RelatorioTituloReceber = std::make_unique<plat::Query>();
    Q_RelatorioTituloReceber->setName(QStringLiteral("Q_RelatorioTituloReceber"));
    Q_RelatorioTituloReceber->sql().setText(SqlRelatorioTituloReceber());
    Exportar1 = PopupMenu1->addItem(QStringLiteral("Exportar1"), QStringLiteral("Exportar"), {},
                                    [this] { b_exportar->click(); });
    // Printing needs a title listed.
    DS_Titulo_Receber->listen([this](plat::DataEvent e, plat::Field*) {
        // These two events leave the number of listed rows as it was; the others recompute the
        // print state.
        if (e != plat::DataEvent::FieldChanged && e != plat::DataEvent::UpdateRecord)
            habilitaImpressao();
    });
}

// An open query with at least one row is required. The menu item copies the button's state, so the
// two cannot disagree.
void TF_Titulo_Receber_Novo::habilitaImpressao() {
    const plat::Query& q = *Q_Titulo_Receber;
    B_Print->setEnabled(q.active() && !q.isEmpty());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_Titulo_Receber_Novo::b_exportarClick() {
    plat::FileDialogOptions opcoes;
    opcoes.title = QStringLiteral("Exportar");
    opcoes.filter = QStringLiteral("Arquivos CSV|*.csv|Todos os arquivos|*.*");
    // A cancelled dialog is turned into an empty name, so cancelling and confirming a blank name
    // end in the same message and no file.
    if (!plat::Dialogs::current().openFile(opcoes))
        opcoes.fileName.clear();
    if (opcoes.fileName.trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    plat::Query& q = *Q_Titulo_Receber;
    if (!q.active() || q.isEmpty()) {
        plat::messageDlg(QStringLiteral("Não há dados para serem gerados !"),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    {
        // The block ends the wait cursor before the final message appears. The rows not yet
        // fetched are brought in first, because the file has to hold the whole list and not just
        // what the grid has loaded.
        plat::WaitCursor espera;
        q.fetchAll();
        ExportaTitulosCsv(q, opcoes.fileName + QStringLiteral(".csv"));
    }
    plat::messageDlg(QStringLiteral("Arquivo gerado !"), plat::MsgType::Information, plat::Btn::Ok);
}

void TF_Titulo_Receber_Novo::B_PrintClick() {
    forms::TF_EntryGrid2::B_PrintClick();
    plat::Query& q = *Q_Titulo_Receber;
    RelatorioTitulos relatorio(q);
    relatorio.ppAbertos->checked = CheckBox1->checked();
    relatorio.ppLiquidados->checked = CheckBox2->checked();
    relatorio.ppVencidos->checked = CheckBox3->checked();
    relatorio.ppNomeUsuario->caption = frame::CurrentDbUser().trimmed();
    relatorio.ppLblEmpresa->caption = DBLookupComboBox1->currentText();
    // The logo is optional: a failure to load it is swallowed and the report goes on without it.
    try {
        relatorio.ppLogo->picture = frame::CompanyLogo();
    } catch (...) {
    }
    // The list stays still while the report goes through its rows.
    plat::WaitCursor espera;
    view_TituloReceber->setUpdatesEnabled(false);
    // The destructor gives the grid its updates back on return and on an exception alike;
    // otherwise a failing report would leave the list frozen.
    struct Descongela {
        QWidget* w;
        ~Descongela() { w->setUpdatesEnabled(true); }
    } descongela{view_TituloReceber};
    // With an ordering by column title in force, the query is run again before the report walks
    // through it. The report keeps a reference to this same query, so the reopening has to come
    // before the preview.
    if (fg_OrdenacaoGrid && !OrdenacaoCxGrid.isEmpty()) {
        q.close();
        q.open();
    }
    mostraNoPreview(this, relatorio);
}

// Runs the report query for one key, then goes one of two ways. A GeraArquivo of 1 exports, reads
// the file back and stores it; another value previews. With no row, 0 tells the user, while 1
// returns silently and leaves the attachment as it was.
void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, const QDate& Data, double Chave) {
    plat::Query& q = *Q_RelatorioTituloReceber;
    q.close();
    q.paramByName(QStringLiteral("HOJE")).setAsDateTime(QDateTime(Data, QTime(0, 0)));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(qint64(Chave));
    q.open();
    // Declared before the report, so it is destroyed after it: the query stays open for as long as
    // the report may read from it.
    struct Fecha {
        plat::Query& q;
        ~Fecha() { q.close(); }
    } fecha{q};
    if (q.isEmpty()) {
        if (GeraArquivo == 0) {
            plat::messageDlg(QStringLiteral("Não Existe dados para ser impresso."),
                             plat::MsgType::Information, plat::Btn::Ok);
        }
        return;
    }
    RelatorioTituloManual relatorio(q);
    if (GeraArquivo != 1) {
        mostraNoPreview(this, relatorio);
        return;
    }
    // Made in the temporary folder and gone on every road.
    const QString nome =
        q.fieldByName(QStringLiteral("ARQUIVO")).asString() + QStringLiteral(".PDF");
    const QString caminho = QDir(frame::DiretorioTemporario()).filePath(nome);
    // Declared before the QFile below, so on an exception the file is closed first and removed
    // afterwards. An open file could not be deleted on Windows.
    struct Apaga {
        QString caminho;
        ~Apaga() { QFile::remove(caminho); }
    } apaga{caminho};
    relatorio.exportPdf(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw plat::Error(QStringLiteral("Não foi possível ler o arquivo ") + caminho +
                          QStringLiteral(": ") + arquivo.errorString());
    const QByteArray pdf = arquivo.readAll();
    arquivo.close();
    guardaAnexo(qint64(Chave), nome, pdf);
}

void TF_Titulo_Receber_Novo::b_reaberturaClick() {
    plat::Query& q = *Q_Titulo_Receber;
    if (!q.active() || q.isEmpty())
        return;
    // The user, key and species are read before the insert, because from then on the fields of q
    // belong to the new, blank record.
    const qint64 usuario = frame::CodigoUsuarioAtual();
    const qint64 chave = q.fieldByName(QStringLiteral("CHAVE")).asInteger();
    const plat::Value especie = q.fieldByName(QStringLiteral("CODIGO_ESPECIE")).value();
    plat::Query antigo;
    antigo.sql().setText(QStringLiteral(
        "SELECT NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, DATA_VENCIMENTO, "
        "DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, "
        "ABATIMENTO, DESPESAS, NUMERO_TITULO_BANCO, CODIGO_EMPRESA_LOCAL, CODIGO_REPRESENTANTE, "
        "COMISSAO, TERMO_RESPONSABILIDADE, SEQUENCIAL_ESPECIE_TITULO "
        "FROM TALDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    antigo.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    antigo.open();
    // Leaving before the insert keeps the list out of insert state when the title is no longer in
    // the table.
    if (antigo.isEmpty())
        return;
    q.insert();
    // A null in the old title is skipped, so the new record keeps whatever value it was given on
    // insertion.
    auto copia = [&](const char* campo) {
        const plat::Field& de = antigo.fieldByName(QString::fromLatin1(campo));
        if (!de.isNull())
            q.fieldByName(QString::fromLatin1(campo)).setValue(de.value());
    };
    for (const char* campo :
         {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL",
          "VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "ABATIMENTO", "DESPESAS",
          "NUMERO_TITULO_BANCO", "CODIGO_EMPRESA_LOCAL", "CODIGO_REPRESENTANTE", "COMISSAO",
          "TERMO_RESPONSABILIDADE", "SEQUENCIAL_ESPECIE_TITULO"}) {
        copia(campo);
    }
    // The suffix is added each time: "100" becomes "100-1", and reopening that one gives
    // "100-1-1".
    q.fieldByName(QStringLiteral("NUMERO_TITULO"))
        .setAsString(antigo.fieldByName(QStringLiteral("NUMERO_TITULO")).asString() +
                     QStringLiteral("-1"));
    q.fieldByName(QStringLiteral("CODIGO_ESPECIE")).setValue(especie);
    // Links the new title to the one it was copied from.
    q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_ANTERIOR")).setAsInteger(chave);
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    q.fieldByName(QStringLiteral("DATA_REABERTURA")).setAsDateTime(hoje);
    q.fieldByName(QStringLiteral("DATA_EMISSAO")).setAsDateTime(hoje);
    q.fieldByName(QStringLiteral("ORIGEM")).setAsString(QStringLiteral("D"));
    q.fieldByName(QStringLiteral("USUARIO_REABERTURA")).setAsString(QString::number(usuario));
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    // The record goes over still in insert state, so nothing of the copy is in the database until
    // the detail saves it.
    detalhe_->AlteraRegistro(q);
}

}  // namespace receivables
