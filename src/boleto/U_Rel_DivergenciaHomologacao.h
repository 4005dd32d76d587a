#pragma once

#include <memory>

#include "db/Query.h"
#include "frame/forms/C_Print_Form5.h"
#include "report/Report.h"

namespace boleto {

// "Divergências Homologação Boleto": the settings of homologated boleto
// configurations that the session's last check found changed, in the preview.
class TF_Rel_DivergenciaHomologacao : public forms::TF_Print_Form5 {
    Q_OBJECT
  public:
    explicit TF_Rel_DivergenciaHomologacao(QWidget* owner = nullptr);
    ~TF_Rel_DivergenciaHomologacao() override;

    std::unique_ptr<plat::Query> Q_DivergenciaHomologacaoBoleto;
    std::unique_ptr<plat::report::Report> ppR_DivergenciaHomologacao;

    plat::report::Image* ppImgLogo = nullptr;

    void Pr_ImprimeDivergenciaHomologacao();

  private:
    void montaRelatorio();
    bool logoCarregado_ = false;
};

}  // namespace boleto
