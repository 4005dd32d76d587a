#pragma once

#include "core/Value.h"
#include "frame/forms/C_EntryGrid5.h"
#include "ui/DBGrid.h"

namespace registry {

// "Anexos": the files attached to one client, with a comment each. A row is
// edited in its own editor, made for each action; "&Abrir" writes the stored
// file into a folder private to the user and opens it.
class TF_Entidade2_Cliente_Anexo : public forms::TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Anexo(QWidget* owner = nullptr);

    // The client whose files are listed; set before showing.
    plat::Value CodigoCliente;

    plat::DBGrid* DBGrid1;
    plat::SpeedButton* B_Abrir;

    // New, change, delete and the grid's double click: the editor, then the
    // list read again (also after a failure).
    void AcaoRegistro(plat::SpeedButton* botao);
    void B_AbrirClick();
    void B_LocalizaClick() override;
    // The stored file written as it will be opened: its base name in the
    // user's private folder.
    static QString CaminhoAnexo(const QString& nomeArmazenado);

  protected:
    void FormShow() override;
};

}  // namespace registry
