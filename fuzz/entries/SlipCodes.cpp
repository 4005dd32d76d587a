// Bank slips, utility and tax codes as typed or read: their checks, the line
// rebuilt as a code, the 48-digit decoding, the typed blocks and the split
// of a slip by a layout, over any text.
#include <array>

#include "Entries.h"
#include "Input.h"
#include "db/MemTable.h"
#include "payment/CodBarBoleto.h"
#include "payment/CodBarFEBRABAN.h"
#include "payment/SeparaCodBarra.h"

namespace fuzz {

namespace {

void boleto(const QString& texto) {
    for (int leiaute : {payment::CodigoDeBarra, payment::LinhaDigitavel})
        refusable([&] { payment::ChecaCodigoBoleto(texto, leiaute); });
    const QString codigo = payment::LinhaDigitavelParaCodBarra(texto);
    require(codigo.size() <= 44, "a rebuilt bar code longer than 44");
    if (texto.size() == 47)
        require(codigo.size() == 44, "a full line rebuilt short");
}

void arrecadacao(const QString& texto) {
    payment::TCodBarFEBRABAN r;
    if (payment::DecodificaCodBarFEBRABAN(texto, QDate(2000, 1, 1), r).isEmpty()) {
        require(r.codigoBarra == texto, "the decoded code is not the one typed");
        require(r.linhaDigitavel().size() <= 48, "a line longer than 48");
        require(r.Valor.raw() >= 0, "a negative amount");
        if (texto.size() == 44)
            require(
                payment::CodigoDosBlocos({r.linhaDigitavelBloco1, r.linhaDigitavelBloco2,
                                          r.linhaDigitavelBloco3, r.linhaDigitavelBloco4}) == texto,
                "the blocks do not give the code back");
    }
    std::array<QString, 4> blocos;
    for (int i = 0; i < 4; ++i)
        blocos[size_t(i)] = texto.mid(i * 12, 12);
    for (int i = 0; i < 4; ++i)
        payment::ChecaBlocoLinha(blocos, i);
}

void separa(const QString& texto, int posicao, int tamanho) {
    plat::MemTable linha(
        {{QStringLiteral("VALOR_DOCUMENTO"), 20}, {QStringLiteral("CAMPO_LIVRE"), 50}});
    linha.clear();
    linha.append();
    const std::vector<payment::CampoLeiaute> campos = {
        {QStringLiteral("a"), QStringLiteral("CAMPO_LIVRE"), posicao, tamanho},
        {QStringLiteral("b"), QStringLiteral("VALOR_DOCUMENTO"), tamanho, posicao},
        {QStringLiteral("c"), QStringLiteral("CAMPO_LIVRE"), 1, 3},
    };
    refusable([&] {
        if (payment::SeparaCodBarra(texto, campos, linha).isEmpty())
            require(texto.size() >= payment::PosicaoMaxima(campos), "a split of a short code");
    });
}

}  // namespace

// Parts: the code and two bytes for a layout row's position and length.
int slipCodes(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const QString texto = in.text();
    const int posicao = in.small() % 60;
    const int tamanho = in.small() % 60;
    boleto(texto);
    arrecadacao(texto);
    separa(texto, posicao, tamanho);
    return 0;
}

}  // namespace fuzz
