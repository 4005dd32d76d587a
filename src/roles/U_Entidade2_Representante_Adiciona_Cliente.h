#pragma once

#include "core/Value.h"
#include "frame/forms/C_DETAIL_FORM.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/Edits.h"

namespace roles {

// Attaches clients to an agent ("Adiciona Cliente"): those of one of its
// sales regions or sectors, those another agent of its regions serves, all
// of its regions' clients, or one client. A bulk attach is one statement
// that skips blocked clients and clients already linked (also excluded
// links); it commits the party's open transaction, or on a failure attaches
// nothing and says so.
class TF_Entidade2_Representante_Adiciona_Cliente : public forms::TDetail_Form {
    Q_OBJECT
  public:
    enum Modo { mRegiao, mSetor, mAgente, mTodos, mCliente };

    TF_Entidade2_Representante_Adiciona_Cliente(QWidget* owner, qint64 representante);
    ~TF_Entidade2_Representante_Adiciona_Cliente() override;

    plat::RadioButton* rbModo[5];
    plat::Edit* edtCodigo[5];  // none for "Todos"
    plat::SpeedButton* btnPesquisa[5];
    plat::Label* lblNome[5];

    Modo modo() const;
    void ModoClick();
    // Leaving a code: the chosen row's name, or the mode's refusal.
    void CodigoExit(Modo m);
    void PesquisaClick(Modo m);
    void B_OKClick();
    // The attach of a mode, its parameters named, and the value of each here.
    static QString SqlAnexa(Modo m);
    plat::Value ValorAnexa(const QString& parametro) const;
    // How many clients the last attach linked.
    int anexados() const { return anexados_; }

  protected:
    void FormShow() override;

  private:
    qint64 codigo(Modo m) const;
    int anexa();
    qint64 representante_;
    int anexados_ = 0;
};

extern TF_Entidade2_Representante_Adiciona_Cliente* F_Entidade2_Representante_Adiciona_Cliente;

}  // namespace roles
