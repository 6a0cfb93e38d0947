#include "shell/users/LoginPrompt.h"

Seam<TLoginPrompt>& LoginPromptSeam() {
  static Seam<TLoginPrompt> seam("LoginPrompt");
  return seam;
}

bool ShowLoginPrompt(TCustomZULPasswords& passwords) {
  // A copy: the prompt may plug another one while it is up.
  const TLoginPrompt prompt = LoginPromptSeam().Get();
  return prompt ? prompt(passwords) : false;
}
