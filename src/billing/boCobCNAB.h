#pragma once

// What the banks' CNAB writers and readers share: amounts in cents, dates,
// the checks that keep a remittance from carrying a value its field cannot
// hold, the fields of a return record, and the two files themselves.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "billing/boCobranca.h"
#include "core/Currency.h"

namespace billing {

// ---------------------------------------------------------------------------
// Writing

// The amount in whole cents, a half cent going to the even cent.
int64_t CentavosPar(plat::Currency AValor);

// The amount as ADigitos digits of cents. The field has no sign and would keep
// only its last digits, so a negative or wider amount is refused naming the
// title and the property (ACampo) instead of being written.
QString CampoCentavos(const TboTitulo& ATitulo, plat::Currency AValor, int ADigitos,
                      const QString& ACampo);

// NossoNumero zero-filled to ATamanho. One with more significant digits is
// refused: cut, it would name another title than the boleto's bar code.
QString CampoNossoNumero(const TboTitulo& ATitulo, int ATamanho);

// ddmmyy and ddmmyyyy; an unset date is the run time's day zero, 30/12/1899.
QString DataDDMMAA(const QDateTime& AData);
QString DataDDMMAAAA(const QDateTime& AData);
// Whether a model date is unset (the run time's zero).
bool DataVazia(const QDateTime& AData);

// A text field left-aligned and blank-filled, and a run of blanks.
QString Esquerda(const QString& AValor, int ATamanho);
QString Brancos(int ATamanho);

// "Ocorrência inválida em remessa - Nosso número: … / Seu número: …".
[[noreturn]] void RecusarOcorrencia(const TboTitulo& ATitulo);

// ---------------------------------------------------------------------------
// Reading

// The shape of one kind of return record: its length, and the last position
// its layout can fill. After that position every generation of the layout
// leaves blanks, so a line may lack them (an editor may have stripped them);
// a line that stops before it is a cut record, whatever its text. Past the
// length only blanks may follow: anything else is the start of another
// record whose line end was lost.
struct TFormaRegistro {
    int Tamanho;
    int Preenchido;
};

// One line of a return file. Positions count from 1; the blanks a line may
// lack (TFormaRegistro) read as blanks. A field that must be a number or a
// date and is not stops the reading with plat::ConvertError naming the line
// (ALinha, from 1) and the field.
class TRegistroRetorno {
  public:
    // Refuses, naming the line, a line that is not whole for its form.
    TRegistroRetorno(QString ATexto, int ALinha, TFormaRegistro AForma);

    QString Texto(int APosicao, int ATamanho) const;
    QChar Caractere(int APosicao) const;
    // Digits, blanks around them allowed; with AVazioZero a blank field is 0.
    int Inteiro(int APosicao, int ATamanho, const char* ACampo, bool AVazioZero = false) const;
    // Cents; a blank field is zero.
    plat::Currency Centavos(int APosicao, int ATamanho, const char* ACampo) const;
    // A field of zeros or blanks is no date (a confirmation has no credit date).
    // Two-digit years above 69 are 19yy, the others 20yy; a four-digit year
    // must lie from 1990 to 2100, or the date is refused as one no bank wrote.
    QDateTime DataDDMMAA(int APosicao, const char* ACampo) const;
    QDateTime DataDDMMAAAA(int APosicao, const char* ACampo) const;
    // A count or a total that a trailer carries must be what the file holds;
    // a field the generator left blank carries nothing to check.
    void ConferirContagem(int APosicao, int ATamanho, const char* ACampo, int64_t ANoArquivo) const;
    void ConferirTotal(int APosicao, int ATamanho, const char* ACampo,
                       plat::Currency ANoArquivo) const;

  private:
    QStringView Campo(int APosicao, int ATamanho) const;
    QDateTime Data(int APosicao, int ATamanho, const char* ACampo) const;
    [[noreturn]] void Recusar(int APosicao, int ATamanho, const char* ACampo,
                              const QString& AOQueDeveriaSer) const;
    [[noreturn]] void RecusarConferencia(int APosicao, int ATamanho, const char* ACampo,
                                         const QString& AInformado,
                                         const QString& ANoArquivo) const;

    QString FTexto;
    int FLinha;
};

// A line that holds no record: empty or only blanks (a CR doubled before a
// CR LF leaves one between every two records). Readers pass them over and
// do not count them.
bool LinhaEmBranco(const QString& ALinha);
// How many lines from AInicio to AFim, both included, hold a record.
int ContarRegistros(const QStringList& ALinhas, qsizetype AInicio, qsizetype AFim);
// The index of the trailer of record type ATipo (at APosicao): the last
// record before AAntesDe. A file cut after a detail ends without it and is
// refused, naming the line it ends with.
qsizetype IndiceDoTrailer(const QStringList& ALinhas, qsizetype AAntesDe, int APosicao, QChar ATipo,
                          const char* ANome);

// The records whose layouts leave no blanks at their end: every CNAB 400
// record (it ends with its sequence number), and the CNAB 240 headers and
// segments whose generations differ there.
inline constexpr TFormaRegistro kRegistro400{400, 400};
inline constexpr TFormaRegistro kRegistro240{240, 240};

// The records of a CNAB 400 return after its header. The last record must be
// the trailer (type 9); every line before it that holds a record must be
// whole, and ADetalhe gets each detail (type 1) in order, other records being
// passed over; then the trailer must be whole and its sequence number
// (395-400) must count the file's records. Returns the trailer, whose bank's
// own counts the caller may check.
TRegistroRetorno PercorrerRetornoCNAB400(
    const QStringList& ARetorno, const std::function<void(const TRegistroRetorno&)>& ADetalhe);

// The titles a reader has read, handed to the component only once the whole
// file has been read, so that a failed reading leaves Titulos empty.
using TTitulosLidos = std::vector<std::unique_ptr<TboTitulo>>;
void EntregarTitulos(TboCobranca& ACobranca, TTitulosLidos& ATitulos);

// ---------------------------------------------------------------------------
// Files

// A return file's lines. A byte-order mark (UTF-8, UTF-16) chooses the
// encoding, otherwise Windows-1252; CR, LF and CR LF each end a line.
QStringList LerArquivoTexto(const QString& ANomeArquivo);
// A remittance file: Windows-1252 without byte-order mark, CR LF after every
// line. Written beside the target and renamed over it only when complete, so
// a failure leaves any earlier file of that name as it was.
void GravarArquivoTexto(const QString& ANomeArquivo, const QStringList& ALinhas);

}  // namespace billing
