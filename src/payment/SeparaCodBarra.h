#pragma once

#include <QString>
#include <vector>

namespace plat {
class DataSet;
class Field;
}  // namespace plat

namespace payment {

// One row of a bar-code type's field layout: the piece of the code at
// posicao (1-based), tamanho characters long, goes to the modality row's
// column nomeCampo.
struct CampoLeiaute {
    QString descricao;
    QString nomeCampo;
    int posicao = 0;
    int tamanho = 0;
};

// The last code position the layout uses.
int PosicaoMaxima(const std::vector<CampoLeiaute>& campos);

// Splits a typed slip into the row by the layout, given in its order. The
// named columns are emptied first; a piece for VALOR_DOCUMENTO is cents;
// several pieces for one column are joined in order (a floating column
// reads "1.5" then "7" as 1.57). Returns the refusal, empty when it split:
// a layout naming a column the row lacks, or a code shorter than the layout
// reaches; either way nothing is written. A piece a column cannot take
// throws plat::ConvertError, the earlier pieces staying written.
QString SeparaCodBarra(const QString& texto, const std::vector<CampoLeiaute>& campos,
                       plat::DataSet& linha);

// The review grid's text of a column: a floating value with at most two
// decimals, any other as text, a single blank when empty.
QString TextoCampoGrade(const plat::Field& campo);

}  // namespace payment
