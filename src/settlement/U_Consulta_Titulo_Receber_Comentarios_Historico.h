#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Filter.h"
#include "ui/DBGrid.h"

namespace settlement {

// "Comentários sobre cobrança": the collection comments of one title or
// cheque of the credit console, newest first, for reading. The opener binds
// :TIPO ('TIT' or 'CHE') and :CHAVE; the comments open when it shows.
class TF_Consulta_Titulo_Receber_Comentarios_Historico : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Consulta_Titulo_Receber_Comentarios_Historico(QWidget* owner = nullptr);

    plat::Query Q_Comentarios;
    plat::DataSource DS_Comentarios{&Q_Comentarios};
    plat::DBGrid* grdComentarios;

    void B_OKClick() override;

  protected:
    void FormShow() override;
};

}  // namespace settlement
