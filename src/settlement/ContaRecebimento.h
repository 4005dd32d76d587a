#pragma once

#include <QString>
#include <optional>

#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/Edits.h"

class QGridLayout;

namespace settlement {

// A bank account a receipt may credit, as the receipt screens show it.
struct ContaRecebimento {
    double sequencial = 0;
    QString nome;
    QString banco;
    QString nomeBanco;
    QString agencia;
    QString nomeAgencia;
};

// What the workbench's settlement type proposes to a receipt: its account and
// bank history, and whether the user may change each (a type that leaves it
// unsaid allows it).
struct PropostaTipoBaixa {
    QString conta;
    bool alteraConta = false;
    QString historico;
    bool alteraHistorico = false;
};

// The account box of the bank and cheque receipts: the account number (F3
// searches), its search button and the bank, agency and name of the account.
class QuadroContaRecebimento {
  public:
    plat::Edit* Edit3 = nullptr;  // account number
    plat::SpeedButton* b_conta = nullptr;
    plat::Label* Label6 = nullptr;   // bank code
    plat::Label* Label22 = nullptr;  // bank name
    plat::Label* Label16 = nullptr;  // agency code
    plat::Label* Label11 = nullptr;  // agency name
    plat::Label* Label12 = nullptr;  // account name

  protected:
    QuadroContaRecebimento() = default;
    ~QuadroContaRecebimento() = default;

    // The box in rows 0 and 1 of g, the account name at (linhaNome,
    // colunaNome) across two columns.
    void montaConta(QWidget* painel, QGridLayout* g, int linhaNome, int colunaNome);
    PropostaTipoBaixa propostaDoTipo() const;
    // The number typed and searched, or neither.
    void liberaConta(bool altera);
    // The account numbered as typed, when the settlement type may credit it
    // (for company empresa and its branches when the system works by local
    // company).
    std::optional<ContaRecebimento> leConta(qint64 empresa) const;
    void mostraConta(const ContaRecebimento& conta);
    // The accounts the settlement type may credit, searched by name (with
    // their bank when comBanco); true when one was chosen into the number.
    bool pesquisaConta(qint64 empresa, bool comBanco);
};

}  // namespace settlement
