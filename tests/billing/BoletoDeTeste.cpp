#include "BoletoDeTeste.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Impressao.h"
#include "core/DateTime.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace boletodeteste {

namespace {

QString Rodar(const QString& APrograma, const QStringList& AArgumentos) {
    QProcess p;
    p.start(APrograma, AArgumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

void Preencher(TboTitulo& t, const QString& ABanco) {
    impressao::DoBanco(t, ABanco);
    t.ValorDocumento = *plat::Currency::parse("1234.56");
    t.NossoNumero = u"4567"_s;
    t.NumeroDocumento = u"NF-1020/1"_s;
    t.DataDocumento = plat::makeDateTime(QDate(2029, 4, 20));
    t.DataJuliana = u"1409"_s;
    t.Cedente.Nome = u"Agropecuária Boa Vista Ltda"_s;
    t.Cedente.RazaoSocial = u"Agropecuária Boa Vista Ltda"_s;
    t.Cedente.NumeroCPFCGC = u"12345678000195"_s;
    t.Sacado.Nome = u"José da Conceição"_s;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = u"12345678909"_s;
    t.Sacado.Endereco.Rua = u"Rua das Acácias"_s;
    t.Sacado.Endereco.Numero = u"120"_s;
    t.Sacado.Endereco.Complemento = u"sala 3"_s;
    t.Sacado.Endereco.Bairro = u"Centro"_s;
    t.Sacado.Endereco.Cidade = u"Goiânia"_s;
    t.Sacado.Endereco.Estado = u"GO"_s;
    t.Sacado.Endereco.CEP = u"74000100"_s;
    t.Instrucoes = {u"Não receber após 30 dias do vencimento"_s,
                    u"Multa de 2% após o vencimento"_s};
}

QString TextoPdf(const QString& AArquivo) {
    return Rodar(u"pdftotext"_s, {AArquivo, u"-"_s}).simplified();
}

int PaginasPdf(const QString& AArquivo) {
    const QRegularExpression paginas(u"Pages:\\s+(\\d+)"_s);
    return paginas.match(Rodar(u"pdfinfo"_s, {AArquivo})).captured(1).toInt();
}

QString TamanhoPaginaPdf(const QString& AArquivo) {
    const QRegularExpression tamanho(u"Page size:\\s+([^\\n]+)"_s);
    return tamanho.match(Rodar(u"pdfinfo"_s, {AArquivo})).captured(1).trimmed();
}

QStringList CodigosLidos(const QString& AArquivo) {
    QTemporaryDir pasta;
    Rodar(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-png"_s, AArquivo, pasta.filePath(u"p"_s)});
    QStringList codigos;
    const QStringList paginas = QDir(pasta.path()).entryList({u"*.png"_s}, QDir::Files, QDir::Name);
    for (const QString& pagina : paginas) {
        const QString lido = Rodar(u"zbarimg"_s, {u"--raw"_s, u"-q"_s, u"-Sdisable"_s,
                                                  u"-Si25.enable"_s, pasta.filePath(pagina)});
        for (const QString& linha : lido.split(u'\n', Qt::SkipEmptyParts))
            codigos << linha.trimmed();
    }
    return codigos;
}

}  // namespace boletodeteste
