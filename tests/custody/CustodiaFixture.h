// A known custody batch in the database, the remittance it must give (built
// by hand, column by column) and return files in the bank's layout.
#pragma once

#include <libpq-fe.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace custodytest {

// Company 1, two client issuers (a company and a person), three cheques (the
// third from an issuer who is no client) in batch 7 with items 11, 12 and 13,
// sent 04/03/2024 14:05:09 from agency 512, account 98765-4.
void loadBatch(PGconn* c);

// The CMC7 lines of the three cheques, in item order.
extern const char* const kCmc7[3];

// The remittance of batch 7, every record 250 characters plus CR LF.
QByteArray expectedRemittance();

// A return-file line of 250 blanks with texts placed at 1-based columns.
class Linha {
  public:
    Linha() : text_(250, QLatin1Char(' ')) {}
    Linha& at(int column, const QString& text) {
        text_.replace(column - 1, text.size(), text);
        return *this;
    }
    const QString& text() const { return text_; }

  private:
    QString text_;
};

// The bank's header for an agency and account ("COMPE" unless told otherwise).
Linha cabecalhoRetorno(const QString& agencia = QStringLiteral("0512"),
                       const QString& conta = QStringLiteral("0000098765"),
                       const QString& compe = QStringLiteral("COMPE"));
// A detail line for the cheque of that CMC7, carrying the item key (13
// characters, zero-filled as the remittance sent it; blank for none).
Linha detalheRetorno(const QString& cmc7, const QString& chave);
// The trailer: 47 nines.
Linha trailerRetorno();
// The return of batch 7: header, items 11 and 12 by key, item 13 by its
// CMC7 only, the trailer and a blank line.
QList<Linha> retornoDoLote();

// Writes the lines, each ended by CR LF.
void writeFile(const QString& path, const QList<Linha>& lines);

}  // namespace custodytest
