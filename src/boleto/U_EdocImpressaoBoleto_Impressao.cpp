// The boleto issuing service: the PDFs stored with their titles, reused,
// printed, and merged into one file for the run.
#include "boleto/U_EdocImpressaoBoleto.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include "billing/boBoletoSaida.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/DbError.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "report/PdfMerge.h"
#include "shell/Shell.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace boleto {

namespace {

// Printed as drawn, whatever the printer's default: fitting the page to the
// paper would shrink the bar code under the banks' minimums.
bool imprimeEmTamanhoReal(const QString& caminho) {
    const QFileInfo arquivo(caminho);
    // An empty path or a file that is gone ends here, before any print command is started.
    if (caminho.isEmpty() || !arquivo.isFile())
        return false;
    // The arguments go as a list and not as one command line, so a path with spaces stays a single
    // argument. The path is made absolute so that it does not depend on the working directory of
    // the lp process.
    return plat::shell::start(
        QStringLiteral("lp"),
        {QStringLiteral("-o"), QStringLiteral("print-scaling=none"), QStringLiteral("-o"),
         QStringLiteral("fit-to-page=false"), arquivo.absoluteFilePath()});
}

}  // namespace

// ------------------------------------------------------------------ storage

bool TF_eDocImpressaoBoleto::GravarBoleto(const QString& arquivo, const QString& origem,
                                          const QStringList& MensagemInstrucao,
                                          const QString& localPagamento, const QStringList& linhas,
                                          const QString& linhaDigitavel,
                                          const QString& justificativa, plat::Currency valor,
                                          double sequencialTitulo) {
    // The file is read whole into memory and checked before any SQL is built, so a file that fails
    // leaves the database untouched.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw plat::Error(QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
    const QByteArray pdf = f.readAll();
    // A file cut short (a full disk) would be the title's boleto from now on.
    if (f.error() != QFileDevice::NoError || !plat::report::isWholePdf(pdf))
        throw plat::Error(QStringLiteral("O arquivo ") + arquivo +
                          QStringLiteral(" não é um PDF completo; o boleto não foi gravado."));
    // Only the file name is stored, without its folder; carregarBoleto later puts it under the
    // private folder of whoever opens it.
    const QString nome = QFileInfo(arquivo).fileName();
    // Binds LINHA_INSTRUCAO_1 to LINHA_INSTRUCAO_8 from list positions 0 to 7. With three lines,
    // parameters 4 to 8 are set to empty text, so none stays unbound; lines past the eighth are
    // dropped. Each line is cut to 70 characters.
    auto linhasEm = [&](plat::Query& q) {
        for (int i = 0; i < 8; ++i)
            q.paramByName(QStringLiteral("LINHA_INSTRUCAO_%1").arg(i + 1))
                .setAsString(i < linhas.size() ? linhas.at(i).left(70) : QString());
    };
    plat::Query q;
    // A set ID_SERASA_PEFIN_ITEM sends the boleto to that item's row instead of the title. The row
    // is updated in place, and the origin, value, justification and full message are not stored.
    // ExisteBoletoGerado and carregarBoleto do not see such a boleto, since they read only
    // TITULO_RECEBER_BOLETO.
    if (ID_SERASA_PEFIN_ITEM != 0) {
        q.sql().setText(QStringLiteral(
            "UPDATE TALDA_FIN.SERASA_PEFIN_ITEM SET BOLETO_IMPRESSO = :BOLETO_IMPRESSO, "
            "NOME_ARQUIVO = :NOME_ARQUIVO, LINHA_DIGITAVEL = :LINHA_DIGITAVEL, "
            "LINHA_INSTRUCAO_1 = :LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2 = :LINHA_INSTRUCAO_2, "
            "LINHA_INSTRUCAO_3 = :LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4 = :LINHA_INSTRUCAO_4, "
            "LINHA_INSTRUCAO_5 = :LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6 = :LINHA_INSTRUCAO_6, "
            "LINHA_INSTRUCAO_7 = :LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8 = :LINHA_INSTRUCAO_8, "
            "LOCAL_PAGAMENTO = :LOCAL_PAGAMENTO WHERE ID_SERASA_PEFIN_ITEM = "
            ":ID_SERASA_PEFIN_ITEM"));
        q.paramByName(QStringLiteral("BOLETO_IMPRESSO")).setAsBytes(pdf);
        q.paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(nome);
        q.paramByName(QStringLiteral("LINHA_DIGITAVEL")).setAsString(linhaDigitavel);
        linhasEm(q);
        q.paramByName(QStringLiteral("LOCAL_PAGAMENTO")).setAsString(localPagamento.left(70));
        q.paramByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).setValue(chave(ID_SERASA_PEFIN_ITEM));
        q.execSql();
        return true;
    }
    // The row and the title's linha digitável in one statement: one round
    // trip, and never a stored boleto whose line the title does not show.
    q.sql().setText(QStringLiteral(
        "WITH BOLETO AS (INSERT INTO TALDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
        "SEQUENCIAL_TITULO_RECEBER, "
        "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, "
        "LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, "
        "LINHA_INSTRUCAO_5, "
        "LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8, MENSAGEM_COMPLETA, "
        "JUSTIFICATIVA) "
        "VALUES (NEXTVAL('TALDA_FIN.SQ_TITULO_RECEBER_BOLETO'), :SEQUENCIAL_TITULO_RECEBER, "
        ":NOME_ARQUIVO, "
        ":BOLETO_IMPRESSO, SESSION_USER, SYSDATE(), :ORIGEM, :VALOR_BOLETO, :LINHA_INSTRUCAO_1, "
        ":LINHA_INSTRUCAO_2, :LINHA_INSTRUCAO_3, :LINHA_INSTRUCAO_4, :LINHA_INSTRUCAO_5, "
        ":LINHA_INSTRUCAO_6, "
        ":LINHA_INSTRUCAO_7, :LINHA_INSTRUCAO_8, :MENSAGEM_COMPLETA, :JUSTIFICATIVA) RETURNING "
        "SEQUENCIAL_TITULO_RECEBER) "
        "UPDATE TALDA_FIN.TITULO_RECEBER T SET LINHA_DIGITAVEL_BOLETO = :LINHA_DIGITAVEL "
        "FROM BOLETO B WHERE T.SEQUENCIAL_TITULO_RECEBER = B.SEQUENCIAL_TITULO_RECEBER"));
    // Each issue inserts a new row and the earlier ones stay; carregarBoleto picks the newest. The
    // payment place is not part of this statement, it is kept only for the Serasa item.
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(chave(sequencialTitulo));
    q.paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(nome);
    q.paramByName(QStringLiteral("BOLETO_IMPRESSO")).setAsBytes(pdf);
    q.paramByName(QStringLiteral("ORIGEM")).setAsString(origem);
    q.paramByName(QStringLiteral("VALOR_BOLETO")).setAsCurrency(valor);
    linhasEm(q);
    QString mensagem;
    // Every line gets a line break, the last one too. This keeps the whole message, while the
    // eight instruction columns hold at most 70 characters each.
    for (const QString& l : MensagemInstrucao)
        mensagem += l + QStringLiteral("\r\n");
    q.paramByName(QStringLiteral("MENSAGEM_COMPLETA")).setAsMemo(mensagem);
    q.paramByName(QStringLiteral("JUSTIFICATIVA")).setAsString(justificativa);
    q.paramByName(QStringLiteral("LINHA_DIGITAVEL")).setAsString(linhaDigitavel);
    q.execSql();
    return true;
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double sequencialTitulo) {
    plat::Query q;
    // Asks only whether a row exists, so the PDF itself is not fetched.
    q.sql().setText(
        QStringLiteral("SELECT 1 FROM TALDA_FIN.TITULO_RECEBER_BOLETO WHERE "
                       "SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO LIMIT 1"));
    q.paramByName(QStringLiteral("SEQ_BOLETO")).setValue(chave(sequencialTitulo));
    q.open();
    return !q.isEmpty();
}

QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo) {
    plat::Query q;
    // The newest boleto wins. The key settles the order when two have the same creation date, so
    // the choice does not vary between calls.
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 0000*/ T.BOLETO_IMPRESSO, T.NOME_ARQUIVO FROM "
                       "TALDA_FIN.TITULO_RECEBER_BOLETO T "
                       "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
                       "ORDER BY T.DATA_CRIACAO DESC, T.ID_TITULO_RECEBER_BOLETO DESC LIMIT 1"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(chave(SequencialTitulo));
    q.open();
    // An empty path means there is no boleto to use, and callers must test for it. This query runs
    // outside the try, so a database error here reaches the caller, while a failure after this
    // point also ends as an empty path.
    if (q.isEmpty())
        return QString();
    try {
        // Only the stored name's last part is used, so a stored name never
        // leads the file out of the temporary folder.
        QString nome = texto(q.fieldByName(QStringLiteral("NOME_ARQUIVO"))).trimmed();
        // Backslashes are turned round first because QFileInfo does not take them as separators on
        // every platform: "C:\tmp\Tit5.pdf" becomes "C:/tmp/Tit5.pdf", and its last part is
        // "Tit5.pdf".
        nome.replace(u'\\', u'/');
        nome = QFileInfo(nome).fileName().trimmed();
        // A stored name with no usable last part is replaced by one made from the title and the
        // current time, starting with "Tit1234" for title 1234.
        if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
            nome = QStringLiteral("Tit") + chaveTexto(SequencialTitulo) +
                   frame::SomenteNumeros(plat::fmt::dateTimeToStr(plat::Clock::now())) +
                   QStringLiteral(".pdf");
        const QString caminho = billing::PastaPrivada() + nome;
        // QSaveFile writes to a temporary file and puts it in place on commit. A failed write
        // therefore leaves no partial PDF under this name, and an earlier file of the same name
        // stays intact.
        QSaveFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        const QByteArray pdf = q.fieldByName(QStringLiteral("BOLETO_IMPRESSO")).asBytes();
        // A short write returns before commit, and the destructor then discards the temporary
        // file.
        if (f.write(pdf) != pdf.size() || !f.commit())
            return QString();
        return caminho;
    } catch (...) {
        return QString();
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    try {
        const QString arquivo = carregarBoleto(SequencialTitulo);
        // False tells the caller that the title has no stored boleto that could be loaded; an
        // exception below gives the same result.
        if (arquivo.isEmpty())
            return false;
        if (Visualizar)
            plat::shell::openDocument(arquivo);
        else
            imprimeEmTamanhoReal(arquivo);
        // True means that the boleto was found and handed over. The results of opening and
        // printing are not looked at.
        return true;
    } catch (...) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos) {
    bool visualizar = false;
    QString caminho;
    try {
        // The user's own setting decides between viewing and printing: 'V' opens the file. A user
        // without an employee row gets false here, and then Imprimir alone decides.
        plat::Query q;
        q.sql().setText(
            QStringLiteral("SELECT MODO_EMISSAO_DOCUMENTO_EDOC FROM TALDA_RH.FUNCIONARIO "
                           "WHERE TRIM(USERNAME) = TRIM(:USUARIO) LIMIT 1"));
        q.paramByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
        q.open();
        visualizar =
            !q.isEmpty() && texto(q.fieldByName(QStringLiteral("MODO_EMISSAO_DOCUMENTO_EDOC"))) ==
                                QLatin1String("V");
        // An empty list skips the merge and leaves the path empty, which the second block reports
        // as nothing to print.
        caminho = Boletos.isEmpty() ? QString() : unePdfs(Boletos);
    } catch (const plat::DbError&) {
        // Database errors end the method without a message, unlike the errors explained below.
        return false;
    } catch (const plat::Error& e) {
        // The boletos are stored; the user learns why they are not shown.
        const QString mensagem =
            QStringLiteral(
                "Os boletos foram gerados, mas não foi possível uni-los em um arquivo "
                "para abrir ou imprimir: ") +
            e.message();
        // Thrown from inside a handler, so the catch-all that follows does not swallow it and the
        // title screen receives the message.
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw plat::Error(mensagem);
        plat::messageDlg(mensagem, plat::MsgType::Error, plat::Btn::Ok);
        return false;
    } catch (...) {
        return false;
    }
    try {
        // The two modes differ: the title screen gets false and no message, other callers show the
        // notice and get true.
        if (caminho.isEmpty()) {
            if (ImpressaoBoletoPelaTelaTituloReceber)
                return false;
            plat::messageDlg(QStringLiteral("Nenhum Boleto a Ser Impresso!"),
                             plat::MsgType::Information, plat::Btn::Ok);
            return true;
        }
        // Either condition is enough to open the file: the user's 'V' setting or Imprimir at 0. It
        // is printed only when neither holds.
        if (visualizar || Imprimir == 0)
            frame::AbreArquivo(caminho);
        else
            imprimeEmTamanhoReal(caminho);
        return true;
    } catch (...) {
        return false;
    }
}

// The run's PDFs in one file of a name of its own, in the user's own folder.
QString TF_eDocImpressaoBoleto::unePdfs(const QStringList& arquivos) {
    // Qt replaces the XXXXXX with characters that make the name unique, so two runs of the same
    // user do not overwrite each other's merged file.
    QTemporaryFile uniao(billing::PastaPrivada() + QStringLiteral("Merge_XXXXXX.pdf"));
    // The file has to outlive this object, because it is opened or printed after the method
    // returns.
    uniao.setAutoRemove(false);
    if (!uniao.open())
        throw plat::Error(QStringLiteral("Não foi possível gravar o arquivo ") +
                          uniao.fileTemplate() + QStringLiteral(": ") + uniao.errorString());
    // The final name is known only after open(), which also creates the file and so reserves the
    // name. The handle is then closed, and the merge writes to the path.
    const QString caminho = uniao.fileName();
    uniao.close();
    try {
        plat::report::mergePdfFiles(arquivos, caminho);
    } catch (...) {
        // Automatic removal is off, so a failed merge must delete its file here. The error goes on
        // to ImprimeBoletosGerados, which words it for the user.
        QFile::remove(caminho);
        throw;
    }
    return caminho;
}

}  // namespace boleto
