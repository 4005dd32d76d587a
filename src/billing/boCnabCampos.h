#pragma once

// The fields that the CNAB 400 layouts of Caixa (104) and Itaú (341, 653)
// write and read alike, and the payer's address that Caixa's CNAB 240 writes
// the same way.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "billing/boCobCNAB.h"
#include "billing/boCobranca.h"

namespace billing {

// Inscription type: "01" CPF, "02" CNPJ, "03" other; and back.
QString InscricaoCNAB400(TTipoInscricao ATipo);
TTipoInscricao InscricaoRetorno400(const QString& ACodigo);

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

// Return detail (400), positions 176-292: ValorDespesaCobranca, ValorIOF,
// ValorAbatimento, ValorDesconto, ValorMoraJuros and ValorOutrosCreditos,
// in cents.
void LerValoresRetorno400(const TRegistroRetorno& ADetalhe, TboTitulo& ATitulo);

}  // namespace billing
