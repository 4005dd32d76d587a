#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "payment/CodBarBoleto.h"

namespace payment {

// What leaving a supplier-bank edit does with the bank's name.
enum class RegraSaidaBanco {
    Nenhuma,         // nothing of its own
    NomeSempre,      // the name, a failed look-up ignored
    NomeSeDefinido,  // the same, only for a bank set and not 0
    NomeOuLimpa,     // an empty bank clears the name
    NomeAvisa,       // as NomeOuLimpa, an unknown bank warned about
    Estrita,         // an unknown bank refused
    Boleto,          // the slip page's label and the bank's default bar-code type
    BoletoAvisa,     // as Boleto, an unknown bank warned about first
};

// When F3 in the edit opens its look-up.
enum class QuandoF3 { Sempre, EditHabilitado, BotaoHabilitado };

// One supplier-bank edit of the modality editor: where it is, its look-up
// button, its exit rule, and the slip page's label, type edit and registry
// button where it has them.
struct EditBancoFornecedor {
    int banco;             // paying bank of its tab
    const char* subAba;    // sub-tab it lives on
    const char* edit;      // bound to CODIGO_BANCO_FORNECEDOR
    const char* pesquisa;  // look-up button
    RegraSaidaBanco regra;
    QuandoF3 f3;
    const char* rotulo = nullptr;                 // slip pages: the bank's name
    const char* tipo = nullptr;                   // slip pages: ID_TIPO_CODBAR
    const char* cadastro = nullptr;               // button opening the bank registry
    const char* saidaDe = nullptr;                // the edit whose exit the look-up runs instead
    const char* aba = nullptr;                    // the bank tab's own edit, renamed to `edit`
    PaginaBoleto pagina = PaginaBoleto::Nenhuma;  // the slip page's edit
};

const std::vector<EditBancoFornecedor>& EditsBancoFornecedor();
const EditBancoFornecedor* EditBancoFornecedorPorNome(const QString& edit);

// What an exit does with BANCO_CREDITO (or the slip label).
struct DecisaoSaidaBanco {
    enum class Nome { Mantem, Escreve, Limpa } nome = Nome::Mantem;
    QString texto;     // the name written
    QString mensagem;  // error shown, empty for none
    bool voltaFoco = false;
    bool para = false;  // the exit stops there
};

// Whether the rule looks the bank up for the text typed.
bool ConsultaNomeBanco(RegraSaidaBanco regra, const QString& banco);

// The decision for the bank typed and the name found (empty when no bank has
// that code; nullopt when the look-up failed in a rule that ignores failures).
DecisaoSaidaBanco DecideSaidaBanco(RegraSaidaBanco regra, const QString& banco,
                                   const std::optional<QString>& nome);

inline const QString kBancoNaoEncontrado = QStringLiteral("Banco não encontrado. Verifique!");
inline const QString kBancoFornecedorNaoLocalizado =
    QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!");

}  // namespace payment
