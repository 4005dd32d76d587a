#pragma once

namespace forms {

// The current user's rights on the current screen, as the database answers
// them: true where the right is denied.
struct Direitos {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};

Direitos LeDireitos();

}  // namespace forms
