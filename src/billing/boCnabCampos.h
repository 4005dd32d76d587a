#pragma once

// The fields that the CNAB 400 layouts of Caixa (104) and Itaú (341, 653)
// write and read alike, the payer's address that Caixa's CNAB 240 writes the
// same way, and the lookup of a bank's remittance occurrence codes.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <memory>

#include "billing/boCobCNAB.h"
#include "billing/boCobranca.h"

namespace billing {

// Inscription type: "01" CPF, "02" CNPJ, "03" other; and back.
QString InscricaoCNAB400(TTipoInscricao ATipo);
TTipoInscricao InscricaoRetorno400(const QString& ACodigo);

// The title's occurrence in a bank's table of remittance codes; one the table
// lacks is refused, never written as another instruction.
template <std::size_t N>
QString CodigoOcorrencia(const TCodigoEnum<TTipoOcorrencia> (&ATabela)[N],
                         const TboTitulo& ATitulo) {
    const QStringView* codigo = CodigoDoValor(ATabela, ATitulo.TipoOcorrencia);
    if (!codigo)
        RecusarOcorrencia(ATitulo);
    return codigo->toString();
}

// Remittance header (400), positions 1-30: "01REMESSA01", "COBRANCA" in 15,
// the payee's agency in 4.
QString InicioCabecalhoRemessa400(const TboTitulo& ATitulo);
// Remittance header (400), positions 47-100: payee name (30), bank code (3),
// ABanco (15), file date ddmmyy.
QString CedenteCabecalhoRemessa400(const TboTitulo& ATitulo, const QString& ABanco,
                                   const QDateTime& AData);
// Remittance detail (400), positions 1-21: "1", the payee's inscription type
// and CPF/CNPJ (14), its agency (4).
QString InicioDetalheRemessa400(const TboTitulo& ATitulo);
// The payee's account zero-filled to ATamanho and its digit, which the
// layouts lay at different positions and widths.
QString ContaRemessa400(const TboContaBancaria& AConta, int ATamanho);
// Remittance detail (400), positions 121-147: due date ddmmyy, ValorDocumento
// in cents (13), bank code (3), zeros (5).
QString VencimentoValorRemessa400(const TboTitulo& ATitulo);
// Remittance detail (400), positions 219-351: the payer's inscription type and
// CPF/CNPJ (14), its name in ANome and blanks up to 40, its address
// (EnderecoSacado, district in 12).
QString SacadoRemessa400(const TboPessoa& ASacado, int ANome);
// Remittance trailer (400): "9", blanks, the sequence (number of titles + 2).
QString TrailerRemessa400(int ATitulos);

// The payer's street, number and complement (40), district (ABairro),
// postcode zero-filled on the right (8), city (15) and state right-aligned (2).
QString EnderecoSacado(const TboEndereco& AEndereco, int ABairro);

// A return: the file's title list emptied, then the file refused when it
// is empty or when its first record is not ATamanho long; the layout is set
// to ALayout when it is, to laOutro when it is not.
void IniciarRetorno(TboCobranca& ACobranca, const QStringList& ARetorno, int ATamanho,
                    TLayoutArquivo ALayout);

// Return detail (400): a title of bank ABanco whose payee is ANomeCedente,
// with the payee's inscription type (2-3), CPF/CNPJ (4-17) and agency
// (18-21), seu número (38-62) and the payer's name (325-354).
std::unique_ptr<TboTitulo> TituloRetorno400(const TRegistroRetorno& ADetalhe,
                                            const QString& ANomeCedente, const QString& ABanco);
// Return detail (400), positions 176-292: ValorDespesaCobranca, ValorIOF,
// ValorAbatimento, ValorDesconto, ValorMoraJuros and ValorOutrosCreditos,
// in cents.
void LerValoresRetorno400(const TRegistroRetorno& ADetalhe, TboTitulo& ATitulo);

}  // namespace billing
