// The game scenes are registered here.
