#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "boleto/UDeDadosParaJSON.h"
#include "net/JsonWriter.h"

namespace plat {
class DataSet;
}

namespace boleto {

// A field map: items in order, each a text (the dataset column, or a JSON
// key in the lists nobody reads) with the entry it owns. Looked up by text
// without regard to case.
class TListaMapeamento {
  public:
    void Add(const QString& texto, std::unique_ptr<TDeDadosParaJSON> entrada);
    int Count() const { return int(itens_.size()); }
    const QString& Texto(int i) const { return itens_[size_t(i)].first; }
    const TDeDadosParaJSON& Entrada(int i) const { return *itens_[size_t(i)].second; }
    int IndexOf(const QString& texto) const;

  private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> itens_;
};

// The five maps, built when the module loads and freed when it unloads:
// 1 the boleto object of the include body, 2 the print request, 3 to 5 the
// payee, account and agreement keys (kept, not read by any operation).
const TListaMapeamento& MapeamentoTitulo();
const TListaMapeamento& MapeamentoImpressao();
const TListaMapeamento& MapeamentoCedente();
const TListaMapeamento& MapeamentoConta();
const TListaMapeamento& MapeamentoConvenio();

// The include body: one boleto object per row of the dataset, from its first
// row, with the message lines taken from the observation dataset (reopened
// for each row). The values are those of the map's types; texts go out as
// themselves, to be encoded by the sender.
std::vector<plat::net::JsonValue> MontarObjetosBoletos(plat::DataSet& boletos,
                                                       const TListaMapeamento& mapa,
                                                       plat::DataSet* observacao);
// The same as JSON text of an array; empty without a dataset.
QString MontarJsonBoletos(plat::DataSet* boletos, const TListaMapeamento& mapa,
                          plat::DataSet* observacao);
// The print request of the current row and the ids: its map's keys, then
// "Boletos" with each id as a number when it is one, else as a string.
plat::net::JsonValue MontarObjetoImpressao(plat::DataSet& dados, const TListaMapeamento& mapa,
                                           const QStringList& ids);
QString MontarJsonImpressao(plat::DataSet* dados, const TListaMapeamento& mapa,
                            const QStringList& ids);

// The observation text of a row cut into the up to eight message lines the
// include body carries: sentences ended by ".", trimmed, at most 70
// characters, accents removed; text after the last "." is left out.
QStringList LinhasMensagem(const QString& observacao);

}  // namespace boleto
