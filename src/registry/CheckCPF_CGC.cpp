/*
 * Answers whether the CPF or CNPJ text held is valid, leaving the checking to the frame's
 * routines.
 */
#include "registry/CheckCPF_CGC.h"

#include "frame/Rotinas.h"

namespace registry {

bool TCheckCPF::valido() const {
    return frame::CPFValido(cpf_);
}

bool TCheckCGC::valido() const {
    return frame::CNPJValido(cgc_);
}

}  // namespace registry
