// Placeholder until the magnifier lands.
