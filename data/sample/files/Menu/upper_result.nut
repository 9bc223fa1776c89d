// The player's figure in the result banner, per result: camera eye and target, then seven numbers
// per hero (eyo first, vuse from element 7): the held motion frame, rotation x and y in degrees,
// position x, y, z, and one unused.
win_camera_eye <- [0.0, 9.0, 30.0]
win_camera_target <- [0.0, 7.0, 0.0]
win_model_param <- [
  20.0, 0.0, 15.0, 0.0, 0.0, 0.0, 0.0,
  20.0, 0.0, -15.0, 0.0, 0.0, 0.0, 0.0,
]
lose_camera_eye <- [0.0, 12.0, 28.0]
lose_camera_target <- [0.0, 6.0, 0.0]
lose_model_param <- [
  25.0, 0.0, 30.0, 0.0, 0.0, 0.0, 0.0,
  25.0, 0.0, -30.0, 0.0, 0.0, 0.0, 0.0,
]
mission_success_camera_eye <- [0.0, 9.0, 30.0]
mission_success_camera_target <- [0.0, 7.0, 0.0]
mission_success_model_param <- [
  20.0, 0.0, 10.0, 0.0, 0.0, 0.0, 0.0,
  20.0, 0.0, -10.0, 0.0, 0.0, 0.0, 0.0,
]
mission_failure_camera_eye <- [0.0, 12.0, 28.0]
mission_failure_camera_target <- [0.0, 6.0, 0.0]
mission_failure_model_param <- [
  25.0, 0.0, 40.0, 0.0, 0.0, 0.0, 0.0,
  25.0, 0.0, -40.0, 0.0, 0.0, 0.0, 0.0,
]
draw_camera_eye <- [0.0, 10.0, 32.0]
draw_camera_target <- [0.0, 7.0, 0.0]
draw_model_param <- [
  10.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
  10.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
]
