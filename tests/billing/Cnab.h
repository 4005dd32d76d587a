#pragma once

// Remittance and return files as the tests build and read them: records laid
// out by absolute position, files written in a given encoding, the public
// sample files kept under tests/fixtures.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <utility>

#include "billing/boCobranca.h"
#include "core/Currency.h"

namespace cnab {

// A record of ATamanho blanks with each text laid at its position (from 1).
QString Registro(int ATamanho, std::initializer_list<std::pair<int, QString>> ACampos);
// The characters APosicao .. APosicao + ATamanho - 1 of a record.
QString Campo(const QString& ARegistro, int APosicao, int ATamanho);

// The lines in Windows-1252, each followed by AFim.
QByteArray Cp1252(const QStringList& ALinhas, const char* AFim = "\r\n");
void Gravar(const QString& ACaminho, const QByteArray& ABytes);
QByteArray Ler(const QString& ACaminho);
// A remittance file's records: the bytes split at CR LF, which must end every
// line, the last one included.
QStringList RegistrosCRLF(const QByteArray& ABytes);

// The path of a public sample file.
QString Amostra(const char* ANome);

// A title of the bank ready for a remittance: payee a company with agency
// 0057, account 12345-7, payer a person in Londrina, due 15/03/2024, 1.234,56.
void Preencher(billing::TboTitulo& ATitulo, const QString& ABanco);

// The message of the plat::Error AAcao raises; empty (and a failure) when it
// raises none.
QString Mensagem(const std::function<void()>& AAcao);

// "1234.56" as money, and a date at midnight.
plat::Currency Valor(const char* ATexto);
QDateTime Data(int AAno, int AMes, int ADia);

// The component of a remittance of ATitulos titles of the bank (Preencher),
// dated 10/03/2024 10:20:30, written in a folder of its own.
struct Remessa {
    QTemporaryDir dir;
    billing::TboCobranca cobranca;

    explicit Remessa(const QString& ABanco, int ATitulos = 1);
    billing::TboTitulo& Titulo(int AIndice = 0) { return cobranca.Titulos().Items(AIndice); }
    QByteArray Bytes() const { return Ler(cobranca.NomeArquivo); }
    // The file written, as records; the generation must succeed.
    QStringList Gerar();
    bool SemArquivo() const;
    // The generation's refusal, which must leave no file behind.
    QString Falha();
};

// The component reading a return file of the lines given, in Windows-1252.
struct Retorno {
    QTemporaryDir dir;
    billing::TboCobranca cobranca;

    explicit Retorno(const QStringList& ALinhas);
    const billing::TboTitulo& Titulo(int AIndice) const {
        return cobranca.Titulos().Items(AIndice);
    }
};

}  // namespace cnab
