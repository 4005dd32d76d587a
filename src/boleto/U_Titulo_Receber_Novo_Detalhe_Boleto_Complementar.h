#pragma once

#include "core/Value.h"
#include "frame/forms/C_Consult_Form5.h"
#include "ui/Containers.h"
#include "ui/Edits.h"

namespace boleto {

// "Título a Receber Detalhe - Boleto Complementar" (or "- Boleto Substituto"):
// a new title carrying its own boleto, made from the title current in the
// title detail form. It shows the title's client, account, collection species
// and bank as it opens.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public forms::TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* owner = nullptr);

    // "C" complementary, "S" substitute; set by the caller before showing.
    QString v_origem_processo;

    // Read from the title as the dialog shows.
    plat::Value CodigoCliente;
    QString RazaoSocialCliente;
    plat::Value CodigoEmpenho;
    plat::Value IdEspecieCobranca;
    plat::Value CodigoBanco;
    QString NumeroConta;
    plat::Value SequencialContaCorrente;

    plat::Label* lblCliente;
    plat::Edit* edtContaContabil;
    plat::Edit* edtEspecieCobranca;
    plat::Edit* edtBanco;
    plat::Edit* edtContaCorrente;

  protected:
    void FormShow() override;
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar*
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

}  // namespace boleto
