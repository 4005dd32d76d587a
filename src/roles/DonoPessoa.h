#pragma once

#include <QString>

#include "core/Value.h"

// The screens a person of TALDA_RH.FUNCIONARIO is kept on, the employee's
// and the third party's, as the dependant and company-link forms see them:
// whose rows these are, how the person's own row is made safe to hang them
// from, and which lists to show again after a save. A form names its owner
// by `Entidade` ("Funcionario" the employee screen, anything else the third
// party's) and refreshes the open screen of that name.
namespace roles {

class TDonoPessoa {
  public:
    // entidade: "Funcionario" for the employee screen, "Terceiro" for the
    // third party's. While it lives, the screen is the open one of its name.
    explicit TDonoPessoa(const QString& entidade);
    virtual ~TDonoPessoa();
    TDonoPessoa(const TDonoPessoa&) = delete;
    TDonoPessoa& operator=(const TDonoPessoa&) = delete;

    const QString& Entidade() const { return entidade_; }

    // The person's CODIGO_FUNCIONARIO.
    virtual plat::Value CodigoFuncionario() = 0;
    // The person's row exists (inserted when the screen has none) and is
    // stored when it is being changed; a refusal raises or returns false.
    virtual bool GravaPessoa() = 0;
    // The lists read again and placed on the key (on the last row when the
    // key is not there).
    virtual void AtualizaGridDependente(const plat::Value& idDependente) = 0;
    virtual void AtualizaGridEmpresa(const plat::Value& sequencial) = 0;

    // The open screen a form naming `entidade` refreshes; null when none.
    static TDonoPessoa* Aberto(const QString& entidade);

  private:
    QString entidade_;
};

}  // namespace roles
