// The printable bill of quantities of a project, with the project's figures.
import type { ComponentProps } from "react";
import type { Affaire } from "../../enregistrements/affaire";
import { ImpressionDqe } from "../../pricing/dqe/ImpressionDqe";
import { useCalculAffaire } from "../../projects/useCalculsAffaires";

export function ImpressionAffaire(
  props: Omit<ComponentProps<typeof ImpressionDqe>, "figures"> & { affaire: Affaire },
) {
  return <ImpressionDqe {...props} figures={useCalculAffaire(props.affaire)} />;
}
