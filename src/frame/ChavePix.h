#pragma once

#include <QString>

// A PIX key as the central bank's directory holds it. Typed keys arrive with
// dots, dashes, blanks and any case; a key compared with the directory must
// match it character for character, so every screen that stores a key
// passes it through here.
namespace frame {

// The key types as stored in TIPO_CHAVE: "01" Telefone, "02" E-mail,
// "03" CPF/CNPJ, "04" Chave Aleatória, "05" Dados Bancários.
// Why a key cannot be stored as it stands.
enum class ErroChavePix { Nenhum, Email, CpfCnpj };

// Telefone: "+" and the digits, "+55" put in front of a number typed without
// its country code; e-mail and random keys (EVP) in lower case; CPF/CNPJ
// without its dots, dashes, slashes and blanks; any other type in capitals.
// An empty key stays empty.
QString NormalizaChavePix(const QString& tipo, const QString& chave);
// The normalised key against its type: an e-mail carries "@", a CPF or CNPJ
// is 11 or 14 digits. An empty key passes.
ErroChavePix ChavePixValida(const QString& tipo, const QString& chave);
// The longest key a type takes: 14 a phone with "+55" and a CPF/CNPJ,
// 77 an e-mail, 40 anything else.
int TamanhoMaximoChavePix(const QString& tipo);

}  // namespace frame
