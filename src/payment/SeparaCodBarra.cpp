/*
 * Cuts a bar code into pieces by a layout, writes each piece into a column of the payment row, and
 * turns columns into grid text. SeparaCodBarra checks the whole layout before it changes anything,
 * then empties the target columns, then writes the pieces in layout order. Both later steps matter
 * because a piece is handled differently while its column is still null.
 */
#include "payment/SeparaCodBarra.h"

#include <algorithm>

#include "core/Currency.h"
#include "core/Error.h"
#include "db/DataSet.h"
#include "db/Field.h"

namespace payment {

// Positions count from 1, so a piece at 20 of length 10 ends at 29. An empty layout gives 0.
int PosicaoMaxima(const std::vector<CampoLeiaute>& campos) {
    int maxima = 0;
    for (const CampoLeiaute& c : campos)
        maxima = std::max(maxima, c.posicao + c.tamanho - 1);
    return maxima;
}

namespace {

bool ehFlutuante(const plat::Field& f) {
    return f.dataType() == plat::FieldType::Float || f.dataType() == plat::FieldType::Currency;
}

QString duasCasas(const plat::Field& f) {
    return f.asCurrency().rounded(2).toPlainString();
}

plat::Currency centavos(const QString& pedaco) {
    const auto lido = plat::Currency::parse(pedaco.trimmed().toStdString());
    if (!lido)
        throw plat::ConvertError(QStringLiteral("'%1' não é um valor válido").arg(pedaco));
    // The piece carries no decimal mark: "0000012345" parses as 12345 and becomes 123.45.
    return plat::Currency::fromRaw(lido->raw() / 100);
}

void escrevePedaco(plat::Field& f, const QString& pedaco) {
    // Null means this is the column's first piece; later ones are appended to the text already
    // stored.
    if (f.isNull()) {
        if (f.fieldName().compare(QLatin1String("VALOR_DOCUMENTO"), Qt::CaseInsensitive) == 0)
            f.setAsCurrency(centavos(pedaco));
        else
            f.setAsString(pedaco);
        return;
    }
    f.setAsString((ehFlutuante(f) ? duasCasas(f) : f.asString()) + pedaco);
}

}  // namespace

QString SeparaCodBarra(const QString& texto, const std::vector<CampoLeiaute>& campos,
                       plat::DataSet& linha) {
    if (campos.empty())
        return {};
    for (const CampoLeiaute& c : campos)
        if (!linha.findField(c.nomeCampo))
            return QStringLiteral(
                       "Atenção! A configuração do código de barras aponta o campo %1, "
                       "que não existe na modalidade de pagamento.")
                .arg(c.nomeCampo);
    const int maxima = PosicaoMaxima(campos);
    if (texto.size() < maxima)
        return QStringLiteral(
                   "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para "
                   "a parametrização desse banco!\rExistem campos parametrizados que vão "
                   "até a posição %1 e o código de barras informado possui apenas %2 "
                   "posições.")
            .arg(maxima)
            .arg(texto.size());
    // Emptied in a pass of its own: clearing inside the writing loop would wipe an earlier piece
    // of the same column.
    for (const CampoLeiaute& c : campos)
        linha.fieldByName(c.nomeCampo).clear();
    for (const CampoLeiaute& c : campos)
        escrevePedaco(linha.fieldByName(c.nomeCampo),
                      texto.mid(std::max(0, c.posicao - 1), std::max(0, c.tamanho)));
    return {};
}

QString TextoCampoGrade(const plat::Field& campo) {
    if (campo.isNull())
        return QStringLiteral(" ");
    const QString texto = ehFlutuante(campo) ? duasCasas(campo) : campo.asString();
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

}  // namespace payment
