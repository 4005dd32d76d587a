/*
 * Builds and reads the fixed-width records that the remittance and return tests work on. Registro
 * and Campo count positions from 1, as bank layouts do, and translate them to string indexes. Text
 * becomes Windows-1252 bytes on the way to disk and is decoded again by RegistrosCRLF. Remessa
 * generates a file from sample titles in its own folder, while Retorno writes given lines to a
 * file and points its cobranca at it.
 */
#include "Cnab.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/DateTime.h"
#include "core/Error.h"
#include "core/TextFile.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace cnab {

// Starts from blanks and overwrites in place, so a field never shifts its neighbours and a later
// one wins where two overlap. In a record of 240, three characters at 238 just fit (237 + 3); a
// fourth fails the check and is cut off at the end.
QString Registro(int ATamanho, std::initializer_list<std::pair<int, QString>> ACampos) {
    QString r(ATamanho, u' ');
    for (const auto& [posicao, texto] : ACampos) {
        EXPECT_LE(posicao - 1 + texto.size(), ATamanho) << "field at " << posicao;
        r.replace(posicao - 1, texto.size(), texto);
    }
    return r.left(ATamanho);
}

QString Campo(const QString& ARegistro, int APosicao, int ATamanho) {
    return ARegistro.mid(APosicao - 1, ATamanho);
}

// The last line gets the ending too, as RegistrosCRLF expects of a complete file.
QByteArray Cp1252(const QStringList& ALinhas, const char* AFim) {
    QByteArray bytes;
    for (const QString& linha : ALinhas)
        bytes += plat::toWindows1252(linha) + AFim;
    return bytes;
}

// ASSERT_TRUE leaves only this function, so the caller carries on after a failed open. The bytes
// are flushed when f closes on return.
void Gravar(const QString& ACaminho, const QByteArray& ABytes) {
    QFile f(ACaminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ACaminho.toStdString();
    f.write(ABytes);
}

// A file that cannot be opened and an empty one both give empty bytes.
QByteArray Ler(const QString& ACaminho) {
    QFile f(ACaminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Splitting "A\r\nB\r\n" at the line feeds gives "A\r", "B\r" and an empty rest, which is skipped.
// The last byte of each line is then dropped, leaving A and B.
QStringList RegistrosCRLF(const QByteArray& ABytes) {
    EXPECT_TRUE(ABytes.endsWith("\r\n"));
    QStringList registros;
    for (const QByteArray& linha : ABytes.split('\n')) {
        if (linha.isEmpty())
            continue;
        EXPECT_TRUE(linha.endsWith('\r'));
        registros << plat::fromWindows1252(linha.chopped(1));
    }
    return registros;
}

QString Amostra(const char* ANome) {
    return QStringLiteral(COBRANCA_SOURCE_DIR "/tests/fixtures/cnab/") + QString::fromLatin1(ANome);
}

void Preencher(TboTitulo& t, const QString& ABanco) {
    TboCedente& cedente = t.Cedente;
    cedente.TipoInscricao = tiPessoaJuridica;
    cedente.NumeroCPFCGC = u"12345678000195"_s;
    cedente.Nome = u"Cobrança Exemplar Ltda"_s;
    cedente.CodigoCedente = u"654321"_s;
    cedente.DigitoCodigoCedente = u"9"_s;
    TboContaBancaria& conta = cedente.ContaBancaria;
    conta.Banco.SetCodigo(ABanco);
    conta.CodigoAgencia = u"57"_s;
    conta.DigitoAgencia = u"3"_s;
    conta.NumeroConta = u"12345"_s;
    conta.DigitoConta = u"7"_s;
    t.TipoOcorrencia = toRemessaRegistrar;
    t.SeuNumero = u"DOC-1"_s;
    t.NossoNumero = u"12345678"_s;
    t.Carteira = u"109"_s;
    t.NumeroDocumento = u"NF 123"_s;
    t.DataVencimento = plat::makeDateTime(QDate(2024, 3, 15));
    t.DataDocumento = plat::makeDateTime(QDate(2024, 3, 1));
    t.ValorDocumento = *plat::Currency::parse("1234.56");
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adSim;
    TboPessoa& sacado = t.Sacado;
    sacado.TipoInscricao = tiPessoaFisica;
    sacado.NumeroCPFCGC = u"12345678909"_s;
    sacado.Nome = u"José da Silva"_s;
    sacado.Endereco.Rua = u"Rua das Flores"_s;
    sacado.Endereco.Numero = u"100"_s;
    sacado.Endereco.Complemento = u"Ap 2"_s;
    sacado.Endereco.Bairro = u"Centro"_s;
    sacado.Endereco.CEP = u"86010000"_s;
    sacado.Endereco.Cidade = u"Londrina"_s;
    sacado.Endereco.Estado = u"PR"_s;
}

// Only plat::Error is caught; another exception passes on to the test. An action that raises
// nothing is itself a failure.
QString Mensagem(const std::function<void()>& AAcao) {
    try {
        AAcao();
    } catch (const plat::Error& e) {
        return e.message();
    }
    ADD_FAILURE() << "no error raised";
    return {};
}

// The text must be a valid amount, since the parsed result is dereferenced unchecked.
plat::Currency Valor(const char* ATexto) {
    return *plat::Currency::parse(ATexto);
}

QDateTime Data(int AAno, int AMes, int ADia) {
    return plat::makeDateTime(QDate(AAno, AMes, ADia));
}

Remessa::Remessa(const QString& ABanco, int ATitulos) {
    cobranca.NomeArquivo = dir.filePath(u"remessa.txt"_s);
    cobranca.DataArquivo = plat::makeDateTime(QDate(2024, 3, 10), QTime(10, 20, 30));
    TboTitulo t;
    cnab::Preencher(t, ABanco);
    for (int i = 0; i < ATitulos; ++i)
        cobranca.Titulos().Add(t);
}

QStringList Remessa::Gerar() {
    EXPECT_TRUE(cobranca.GerarRemessa());
    return RegistrosCRLF(Bytes());
}

bool Remessa::SemArquivo() const {
    return QDir(dir.path()).entryList(QDir::Files).isEmpty();
}

// Looks for any file in the folder, so it suits a Remessa that has not generated one before.
QString Remessa::Falha() {
    const QString mensagem = Mensagem([this] { cobranca.GerarRemessa(); });
    EXPECT_TRUE(SemArquivo()) << mensagem.toStdString();
    return mensagem;
}

Retorno::Retorno(const QStringList& ALinhas) {
    cobranca.NomeArquivo = dir.filePath(u"retorno.ret"_s);
    Gravar(cobranca.NomeArquivo, Cp1252(ALinhas));
}

}  // namespace cnab
