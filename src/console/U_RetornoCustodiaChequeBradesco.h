#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "HostContract.h"

// The return file of Bradesco's cheque custody: the bank's answer to a
// remittance, read back into the return the host's screen stands on.
namespace console {

// The text from its first character other than '0' to its end; empty when it
// holds only zeros.
QString RemoverZerosEsquerda(const QString& texto);

// One detail line of a return file, as the file alone gives it.
struct TLinhaRetornoCustodia {
    int linha = 0;   // physical line, the header being 1
    QString chave;   // the custody item key sent, without leading zeros; empty: none
    QString texto;   // columns 1-53, trimmed
    QString cmc7;    // rebuilt in CMC7 order when there is no key
    QString recusa;  // why the line cannot be taken whatever the database holds; empty: none
};

// A return file read from its bytes (Windows-1252; CR, LF and CR LF each end a
// line): its header line (empty for an empty file) and every line after it
// that is not a trailer or blank. Needs no database.
struct TArquivoRetornoCustodia {
    QString cabecalho;
    std::vector<TLinhaRetornoCustodia> detalhes;
};
TArquivoRetornoCustodia LerArquivoRetornoCustodia(const QByteArray& bytes);

// Why the header does not belong to the agency and account (the warning the
// user reads); empty when it does.
QString RecusaCabecalhoRetornoCustodia(const QString& cabecalho, qint64 codigoAgencia,
                                       qint64 numeroConta);

// The return items of one run: appended one per accepted line, written to
// the database together or dropped together.
class TItensRetornoCustodia {
  public:
    void append(const QString& idCustodiaChequeItem);
    bool contains(const QString& idCustodiaChequeItem) const {
        return presentes_.contains(idCustodiaChequeItem);
    }
    int count() const { return int(itens_.size()); }
    void cancelUpdates();
    // One insert of every item under the return, each keyed from the return
    // items' sequence; no commit of its own.
    void applyUpdates(qint64 idCustodiaChequeRetorno);

  private:
    QStringList itens_;
    QSet<QString> presentes_;
};

// Tells the user why the file was not imported and drops every item appended
// in this run.
void ErroImportacaoRetornoCustodia(const QString& motivo, TItensRetornoCustodia& itens);

// Checks that the file belongs to the screen's agency and account, matches
// each detail line to a custody item sent earlier and records one return item
// per line: the whole file or, after a message, nothing. Committing is the
// host's. File errors are raised.
void ImportarRetornoCustodiaBradesco(const CobrancaCustodyReturn& tela);

}  // namespace console
