#pragma once

// Remittance and return files as the tests build and read them: records laid
// out by absolute position, files written in a given encoding, the public
// sample files kept under tests/fixtures.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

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

// A file read: its number, its date and how many titles it gave. Fatal when
// the count is wrong, so call it through ASSERT_NO_FATAL_FAILURE before
// looking at the titles.
inline void ConferirLeitura(const billing::TboCobranca& ACobranca, int ANumero,
                            const QDateTime& AData, int ATitulos) {
    EXPECT_EQ(ACobranca.NumeroArquivo, ANumero);
    EXPECT_EQ(ACobranca.DataArquivo, AData);
    ASSERT_EQ(ACobranca.Titulos().Count(), ATitulos);
}

// The public sample file ANome read into ACobranca; whether it was read.
inline bool LerAmostra(billing::TboCobranca& ACobranca, const char* ANome) {
    ACobranca.NomeArquivo = Amostra(ANome);
    return ACobranca.LerRetorno();
}

// A file of AQuantos records, each ATamanho characters long; fatal when the
// count is wrong (ASSERT_NO_FATAL_FAILURE).
inline void ConferirRegistros(const QStringList& ARegistros, qsizetype AQuantos,
                              qsizetype ATamanho) {
    ASSERT_EQ(ARegistros.size(), AQuantos);
    for (const QString& registro : ARegistros)
        EXPECT_EQ(registro.size(), ATamanho);
}

// A return's occurrence codes (as the file writes them) and what each reads as.
using Ocorrencias = std::vector<std::pair<const char*, billing::TTipoOcorrencia>>;

// A change to the second of two titles, and the refusal of the remittance
// that it must bring.
struct Recusa {
    std::function<void(billing::TboTitulo&)> ajustar;
    QString mensagem;
};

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
    // ARecusa's change made to the second title, the generation must stop
    // with ARecusa's message.
    void Conferir(const Recusa& ARecusa) {
        ARecusa.ajustar(Titulo(1));
        EXPECT_EQ(Falha(), ARecusa.mensagem);
    }
};

// The component reading a return file of the lines given, in Windows-1252.
struct Retorno {
    QTemporaryDir dir;
    billing::TboCobranca cobranca;

    explicit Retorno(const QStringList& ALinhas);
    const billing::TboTitulo& Titulo(int AIndice) const {
        return cobranca.Titulos().Items(AIndice);
    }
    // The file read, one title a code in ACasos's order, each with the
    // occurrence its code reads as.
    void ConferirOcorrencias(const Ocorrencias& ACasos) {
        ASSERT_TRUE(cobranca.LerRetorno());
        ASSERT_EQ(cobranca.Titulos().Count(), int(ACasos.size()));
        for (int i = 0; i < int(ACasos.size()); ++i)
            EXPECT_EQ(Titulo(i).TipoOcorrencia, ACasos[size_t(i)].second)
                << ACasos[size_t(i)].first;
    }
};

}  // namespace cnab
